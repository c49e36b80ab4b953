// Every comfort option, written once, in the Option menu's order. The rows make the fields of
// Preferences, their storage, the menu items with their MainMenus members and check marks, and
// the lists the tests go through. A row is
//
//   X(field, key, default, caption, item, onChange)
//
//   field     the Preferences member that holds the choice
//   key       where the choice is stored; never change a key, or stored choices are lost
//   default   false: a user who touches nothing sees the game as designed
//   caption   the menu item's text with its accelerator, unique in the menu
//   item      the MainMenus member and object name of the menu item
//   onChange  the MainOptions member function that brings the program in line with the field: it
//             runs after every change and once at start. It may put the field back to refuse
//             the change, which is then neither marked nor stored.
//
// A new option is one row here, and a handler when none of those below fits.
#pragma once

// clang-format off
#define VTL_OPTIONS(X)                                                                            \
  X(legalMoves,   "Board/ShowLegalMoves",     false, "Show legal moves(&L)",                      \
    OptionLegalMoves,   RefreshMarks)                                                             \
  X(lastMove,     "Board/ShowLastMove",       false, "Show last move(&M)",                        \
    OptionLastMove,     RefreshMarks)                                                             \
  X(pause,        "Game/PauseBeforeComputer", false, "Pause before the computer's move(&P)",      \
    OptionPause,        PaceComputer)                                                             \
  X(coordinates,  "Board/ShowCoordinates",    false, "Show coordinates(&C)",                      \
    OptionCoordinates,  ShowEdges)                                                                \
  X(followNewest, "Record/FollowNewestMove",  false, "Follow the newest move(&F)",                \
    OptionFollowNewest, FollowNewestMove)                                                         \
  X(resumeGame,   "Game/ResumeUnfinished",    false, "Resume the unfinished game(&G)",            \
    OptionResume,       ReadWhereUsed)                                                            \
  X(moveValues,   "Board/ShowMoveValues",     false, "Show move values(&V)",                      \
    OptionMoveValues,   ShowMoveValues)                                                           \
  X(bestLine,     "Board/ShowBestLine",       false, "Show the best line(&B)",                    \
    OptionBestLine,     ShowBestLine)                                                             \
  X(openingName,  "Board/ShowOpeningName",    false, "Show the opening's name(&N)",               \
    OptionOpeningName,  ShowOpeningName)                                                          \
  X(animateMoves, "Board/AnimateMoves",       false, "Animate moves(&A)",                         \
    OptionAnimate,      AnimateMoves)                                                             \
  X(sounds,       "Game/Sounds",              false, "Sounds(&S)",                                \
    OptionSounds,       PlaySounds)                                                               \
  X(english,      "Language/English",         false, "English(&E)",                               \
    MenuEnglish,        SwitchLanguage)
// clang-format on
