// The end of the program, shared by main() and the tests.
#pragma once

namespace vtl {

class TFormRecord;
class TMainForm;

// Hides both windows and destroys them, the record window first: its destruction writes
// its own section of the settings file, and the main window's then writes the whole file
// around it. Takes both windows.
void DestroyWindows(TMainForm* mainForm, TFormRecord* formRecord);

}  // namespace vtl
