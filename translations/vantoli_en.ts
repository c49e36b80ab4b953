<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!--
  English texts over the Japanese ones. Kept by hand: the "Messages" context holds the core's
  texts and templates (src/engine, src/record, src/settings), which lupdate cannot find, so do
  not run lupdate with -no-obsolete over this file. In a template, "%s" and "%d" are the values
  in their Japanese order; the English text takes them as "%1", "%2", "%3".
-->
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>vtl::TMainForm</name>
    <message>
        <source>順番</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>残り</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>solved</translation>
    </message>
    <message>
        <source>定石</source>
        <translation>book</translation>
    </message>
    <message>
        <source>読み筋 (%1): %2</source>
        <translation>Best line (%1): %2</translation>
    </message>
    <message>
        <source>定石: %1</source>
        <translation>Opening: %1</translation>
    </message>
    <message>
        <source>定石のデータがないため、ランダムな互角の定石を選べません</source>
        <translation>No random balanced opening can be chosen: the opening book is missing.</translation>
    </message>
</context>
<context>
    <name>vtl::OpeningDialog</name>
    <message>
        <source>定石から始める</source>
        <translation>Start from an opening</translation>
    </message>
    <message>
        <source>定石</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>手順</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>ランダムな互角の定石</source>
        <translation>A random balanced opening</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vtl::TFormRecord</name>
    <message>
        <source>戦跡</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>手数の戻し方</source>
        <translation>Going back to a move</translation>
    </message>
    <message>
        <source>１．戻したい手数の所をクリックする。</source>
        <translation>1. Click the move to go back to.</translation>
    </message>
    <message>
        <source>２．VantoliメニューかRecordら→RePlayを選ぶ</source>
        <translation>2. Choose Record → RePlay in the menu.</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>Copy(&amp;C)</translation>
    </message>
    <message>
        <source>貼り付けた GGF の対局を読めません: %1</source>
        <translation>The pasted GGF game cannot be read: %1</translation>
    </message>
    <message>
        <source>クリップボード</source>
        <translation>Clipboard</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>黒の勝ちです</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>白の勝ちです</source>
        <translation>White wins</translation>
    </message>
    <message>
        <source>同点です</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>%sがスキップします</source>
        <translation>%1 passes</translation>
    </message>
    <message>
        <source>&apos;%s&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not an integer</translation>
    </message>
    <message>
        <source>ファイル %s を作成できません</source>
        <translation>Cannot create the file %1</translation>
    </message>
    <message>
        <source>ファイル %s は開けません</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>ファイル %s に書き込めません</source>
        <translation>Cannot write to the file %1</translation>
    </message>
    <message>
        <source>ファイル %s は途中で切れたレコードで終わっています（末尾の %d バイトは読み込みませんでした）</source>
        <translation>The file %1 ends in an incomplete record (the last %2 bytes were not read)</translation>
    </message>
    <message>
        <source>ファイル %s の読み込み中にエラーが発生しました</source>
        <translation>An error occurred while reading the file %1</translation>
    </message>
    <message>
        <source>ファイル %s は大きすぎて読み込めません</source>
        <translation>The file %1 is too large to load</translation>
    </message>
    <message>
        <source>ファイル %s の書き込み中にエラーが発生しました</source>
        <translation>An error occurred while writing the file %1</translation>
    </message>
    <message>
        <source>%d 行目の位置 (%d, %d) は盤の外です</source>
        <translation>Row %1: the position (%2, %3) is off the board</translation>
    </message>
    <message>
        <source>貼り付ける棋譜がありません</source>
        <translation>There is no transcript to paste</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は手として読めません</source>
        <translation>Move %1: &apos;%2&apos; cannot be read as a move</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は盤の外です</source>
        <translation>Move %1: &apos;%2&apos; is off the board</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; には既に石があります</source>
        <translation>Move %1: &apos;%2&apos; is already taken</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は黒の打てる手ではありません</source>
        <translation>Move %1: &apos;%2&apos; is not a legal move for Black</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は白の打てる手ではありません</source>
        <translation>Move %1: &apos;%2&apos; is not a legal move for White</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は黒に打てる手があるのでパスできません</source>
        <translation>Move %1: &apos;%2&apos;: Black has a legal move and cannot pass</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は白に打てる手があるのでパスできません</source>
        <translation>Move %1: &apos;%2&apos;: White has a legal move and cannot pass</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は対局が終わった後の手です</source>
        <translation>Move %1: &apos;%2&apos; comes after the end of the game</translation>
    </message>
    <message>
        <source>%d 行目は盤上の着手ではないので棋譜にできません</source>
        <translation>Row %1 is not a placement on the board, so the game cannot be written as a transcript</translation>
    </message>
    <message>
        <source>%d 行目の手は手番か位置がルールに合わないので棋譜にできません</source>
        <translation>Row %1 breaks the rules (color or position), so the game cannot be written as a transcript</translation>
    </message>
    <message>
        <source>%d 手目の行が空です</source>
        <translation>Move %1: the row is empty</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は盤上の着手ではありません</source>
        <translation>Move %1: &apos;%2&apos; is not a placement on the board</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は黒の手になっていますが、白の番です</source>
        <translation>Move %1: &apos;%2&apos; is marked Black, but it is White&apos;s turn</translation>
    </message>
    <message>
        <source>%d 手目の &apos;%s&apos; は白の手になっていますが、黒の番です</source>
        <translation>Move %1: &apos;%2&apos; is marked White, but it is Black&apos;s turn</translation>
    </message>
    <message>
        <source>中断したゲームのファイルではありません</source>
        <translation>It is not a file of an unfinished game</translation>
    </message>
    <message>
        <source>%d 行目が読めません</source>
        <translation>Line %1 cannot be read</translation>
    </message>
    <message>
        <source>%d 行目の対局者は 0 から 5 の数ではありません</source>
        <translation>Line %1: the player is not a number from 0 to 5</translation>
    </message>
    <message>
        <source>&apos;%s=&apos; の行がありません</source>
        <translation>There is no &apos;%1=&apos; line</translation>
    </message>
    <message>
        <source>&apos;Moves=&apos; の行に手がありません</source>
        <translation>The &apos;Moves=&apos; line holds no move</translation>
    </message>
    <message>
        <source>対局は終わっています</source>
        <translation>The game in it is already over</translation>
    </message>
    <message>
        <source>%d 行目の開始局面が読めません</source>
        <translation>Line %d: the start position cannot be read</translation>
    </message>
    <message>
        <source>この対局は初期配置以外の局面から始まるので、棋譜にも棋譜ファイルにもできません。GGF 形式で保存してください</source>
        <translation>This game starts from a set-up position, so it cannot be written as a transcript or a record file. Save it as a GGF game</translation>
    </message>
    <message>
        <source>中断したゲーム %s はシンボリックリンクなので、読まずに再開しませんでした</source>
        <translation>The unfinished game %1 is a symbolic link, so it was neither read nor resumed</translation>
    </message>
    <message>
        <source>中断したゲーム %s は読めないので、再開しませんでした</source>
        <translation>The unfinished game %1 cannot be read, so it was not resumed</translation>
    </message>
    <message>
        <source>中断したゲーム %s は壊れているので、再開しませんでした</source>
        <translation>The unfinished game %1 is damaged, so it was not resumed</translation>
    </message>
    <message>
        <source>中断したゲーム %s は %d 手目から壊れているので、その前の手までを再開しました</source>
        <translation>The unfinished game %1 is damaged from move %2 on, so the moves before it were resumed</translation>
    </message>
    <message>
        <source>中断したゲームにしては大きすぎます</source>
        <translation>It is too large to be an unfinished game</translation>
    </message>
    <message>
        <source>壊れたファイルは %s として残しました</source>
        <translation>The damaged file was kept as %1</translation>
    </message>
    <message>
        <source>壊れたファイルは別の名前にできなかったので、そのまま残しました</source>
        <translation>The damaged file could not be renamed, so it was left where it is</translation>
    </message>
    <message>
        <source>中断したゲーム %s は壊れていたので、別の名前にしてからゲームを書き込みました</source>
        <translation>The unfinished game %1 was damaged, so it was renamed before the game was written</translation>
    </message>
    <message>
        <source>中断したゲーム %s はシンボリックリンクなので、ゲームを書き込みませんでした</source>
        <translation>The unfinished game %1 is a symbolic link, so the game was not written to it</translation>
    </message>
    <message>
        <source>中断したゲーム %s は壊れていて別の名前にできないので、ゲームを書き込みませんでした</source>
        <translation>The unfinished game %1 is damaged and cannot be renamed, so the game was not written</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Ｘ位置</source>
        <translation>X position</translation>
    </message>
    <message>
        <source>Ｙ位置</source>
        <translation>Y position</translation>
    </message>
    <message>
        <source>vantoliファイル(*.vtl)</source>
        <translation>Vantoli files (*.vtl)</translation>
    </message>
    <message>
        <source>%1 は存在しません。
新しく作成しますか？</source>
        <translation>%1 does not exist.
Create a new file?</translation>
    </message>
    <message>
        <source>どちらの側にも打てる手がありません</source>
        <translation>Neither side has a legal move</translation>
    </message>
    <message>
        <source>%s は通常のファイルではありません（フォルダーや装置は読み込めません）</source>
        <translation>%1 is not a regular file (a folder or a device cannot be read)</translation>
    </message>
    <message>
        <source>ファイル %s の対局を読み込めません: %s</source>
        <translation>Cannot read the games of the file %1: %2</translation>
    </message>
    <message>
        <source>ファイル %s は大きすぎて読み込めません（対局のファイルは 256 MB まで）</source>
        <translation>The file %1 is too large to load (a file of games may hold up to 256 MB)</translation>
    </message>
    <message>
        <source>ファイル %s は対局が多すぎて読み込めません（対局のファイルは 1,000,000 局まで）</source>
        <translation>The file %1 holds too many games to load (a file of games may hold up to 1,000,000 games)</translation>
    </message>
</context>
<context>
    <name>vtl::ReviewForm</name>
    <message>
        <source>黒: %1　白: %2</source>
        <translation>Black: %1   White: %2</translation>
    </message>
    <message>
        <source>定石の評価値</source>
        <translation>from the opening book</translation>
    </message>
    <message>
        <source>定石: %1</source>
        <translation>Opening: %1</translation>
    </message>
    <message>
        <source>対局の検討</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>着手</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>評価</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>最善手</source>
        <translation>Best move</translation>
    </message>
    <message>
        <source>最善の評価</source>
        <translation>Best value</translation>
    </message>
    <message>
        <source>損失</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>悪手</source>
        <translation>Mistake</translation>
    </message>
    <message>
        <source>読み切り</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>推定</source>
        <translation>estimated</translation>
    </message>
    <message>
        <source>手をクリックすると、その手を打った後に戻ります</source>
        <translation>Click a move to go back to just after it</translation>
    </message>
    <message>
        <source>表をコピー(&amp;C)</source>
        <translation>Copy table(&amp;C)</translation>
    </message>
    <message>
        <source>グラフを保存(&amp;S)...</source>
        <translation>Save graph(&amp;S)...</translation>
    </message>
    <message>
        <source>黒: 損失 %1、悪手 %2　白: 損失 %3、悪手 %4</source>
        <translation>Black: loss %1, mistakes %2   White: loss %3, mistakes %4</translation>
    </message>
    <message>
        <source>PNG 画像(*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>ファイル %1 を保存できません</source>
        <translation>Cannot save the file %1</translation>
    </message>
</context>
<context>
    <name>vtl::ReviewCommand</name>
    <message>
        <source>検討する手がありません</source>
        <translation>There are no moves to review</translation>
    </message>
    <message>
        <source>対局を検討しています…</source>
        <translation>Reviewing the game…</translation>
    </message>
    <message>
        <source>%v / %m 手</source>
        <translation>%v / %m placements</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vtl::SetupDialog</name>
    <message>
        <source>局面の設定</source>
        <translation>Set up position</translation>
    </message>
    <message>
        <source>手番</source>
        <translation>To move</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>空にする</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>初期配置</source>
        <translation>Standard start</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>黒 %1  白 %2</source>
        <translation>Black %1  White %2</translation>
    </message>
    <message>
        <source>クリップボードの文字列は局面として読めません: %1</source>
        <translation>The text on the clipboard is not a position: %1</translation>
    </message>
</context>
<context>
    <name>vtl::GameListDialog</name>
    <message>
        <source>対局の一覧</source>
        <translation>Game list</translation>
    </message>
    <message>
        <source>%1 を読み込み中…</source>
        <translation>reading %1…</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>対局者(&amp;P):</source>
        <translation>&amp;Player:</translation>
    </message>
    <message>
        <source>名前の一部（大文字と小文字は区別しません）</source>
        <translation>part of a name, in either case</translation>
    </message>
    <message>
        <source>%1 局</source>
        <translation>%1 games</translation>
    </message>
    <message>
        <source>%1 / %2 局</source>
        <translation>%1 of %2 games</translation>
    </message>
</context>
<context>
    <name>vtl::GameListModel</name>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>set-up</translation>
    </message>
</context>
<context>
    <name>vtl::GameFileReading</name>
    <message>
        <source>%1 を読み込んでいます…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
