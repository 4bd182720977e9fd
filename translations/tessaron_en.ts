<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Assist</name>
    <message>
        <source>この盤面の最高点は %1 です。</source>
        <translation>The best this board allows is %1.</translation>
    </message>
    <message>
        <source>始めからの最高点は %1 です。</source>
        <translation>The best from the start is %1.</translation>
    </message>
    <message>
        <source>今の局面からの最高点は %1 です</source>
        <translation>The best from here is %1</translation>
    </message>
    <message>
        <source>（今の得点と合わせて %1）</source>
        <translation> (%1 with the score so far)</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>（確定）</source>
        <translation> (proved)</translation>
    </message>
    <message>
        <source>（これまでに見つけた最高）</source>
        <translation> (the best found so far)</translation>
    </message>
    <message>
        <source>この盤面の最高点は %1 以上です。</source>
        <translation>The best this board allows is at least %1.</translation>
    </message>
    <message>
        <source>始めからの最高点は %1 以上です。</source>
        <translation>The best from the start is at least %1.</translation>
    </message>
    <message>
        <source>今の局面からの最高点は %1 以上です</source>
        <translation>The best from here is at least %1</translation>
    </message>
    <message>
        <source>（今の得点と合わせて %1 以上）</source>
        <translation> (at least %1 with the score so far)</translation>
    </message>
    <message>
        <source>盤面が変わったので、最高点を求めるのをやめました。</source>
        <translation>The board changed, so the best score was not worked out.</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾋﾝﾄを探しています...</source>
        <translation>Looking for a hint...</translation>
    </message>
    <message>
        <source>最高点を探しています...</source>
        <translation>Working out the best score...</translation>
    </message>
    <message>
        <source>解答を探しています...</source>
        <translation>Looking for the solution...</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>上向きの矢印 %1マス</source>
        <translation>Up arrow, reach %1</translation>
    </message>
    <message>
        <source>右向きの矢印 %1マス</source>
        <translation>Right arrow, reach %1</translation>
    </message>
    <message>
        <source>下向きの矢印 %1マス</source>
        <translation>Down arrow, reach %1</translation>
    </message>
    <message>
        <source>左向きの矢印 %1マス</source>
        <translation>Left arrow, reach %1</translation>
    </message>
    <message>
        <source>顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>痛がる顔</source>
        <translation>Hurt face</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1行</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>%1、ﾋﾝﾄ</source>
        <translation>%1, hint</translation>
    </message>
    <message>
        <source>ﾋﾝﾄ: %1</source>
        <translation>Hint: %1</translation>
    </message>
</context>
<context>
    <name>BoardCode</name>
    <message>
        <source>手順の%1文字目に制御文字があります。ｹﾞｰﾑに使わない文字です</source>
        <translation>Character %1 of the clicks is a control character, which games do not use</translation>
    </message>
    <message>
        <source>手順の%1文字目に見えない文字があります。ｹﾞｰﾑに使わない文字です</source>
        <translation>Character %1 of the clicks is an invisible character, which games do not use</translation>
    </message>
    <message>
        <source>手順の%1文字目の「%2」はｹﾞｰﾑに使わない文字です</source>
        <translation>Character %1 of the clicks (“%2”) is not used in games</translation>
    </message>
    <message>
        <source>「%1」で始まる手順は、この版のｹﾞｰﾑでは読めません</source>
        <translation>Clicks that start with “%1” cannot be read by this version of the game</translation>
    </message>
    <message>
        <source>手順の%1文字ではｹﾞｰﾑになりません。欠けた文字か余分な文字があります</source>
        <translation>%1 characters of clicks hold no whole game: a character is missing or one too many</translation>
    </message>
    <message>
        <source>手順の確認が合いません。打ち間違いか、別の盤面の手順です</source>
        <translation>The check of the clicks does not match: a character is mistyped, or the clicks are of another board</translation>
    </message>
    <message>
        <source>%1手目のﾏｽ %2 は盤面の外です</source>
        <translation>Click %1 (cell %2) is off the board</translation>
    </message>
    <message>
        <source>%1手目は空きﾏｽ (%2) で、何も動きません</source>
        <translation>Click %1 is on an empty cell (%2), which launches nothing</translation>
    </message>
    <message>
        <source>%1手目は顔 (%2) で、何も動きません</source>
        <translation>Click %1 is on the face (%2), which launches nothing</translation>
    </message>
    <message>
        <source>%1手目 (%2) はｹﾞｰﾑが終わった後の手です</source>
        <translation>Click %1 (%2) comes after the end of the game</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞがありません</source>
        <translation>There is no code</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞは%1文字ですが、これは%2文字です。欠けた文字か余分な文字があります</source>
        <translation>A board code has %1 characters; this one has %2: a character is missing or one too many</translation>
    </message>
    <message>
        <source>%1文字目の「%2」はｺｰﾄﾞに使わない文字です</source>
        <translation>Character %1 (“%2”) is not used in board codes</translation>
    </message>
    <message>
        <source>「%1」で始まるｺｰﾄﾞは、この版のｹﾞｰﾑでは読めません</source>
        <translation>A code that starts with “%1” cannot be read by this version of the game</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞの確認が合いません。打ち間違いがないか確かめてください</source>
        <translation>The code’s check does not match. Look for a mistyped character</translation>
    </message>
    <message>
        <source>このｺｰﾄﾞは盤面を表していません</source>
        <translation>This code names no board</translation>
    </message>
    <message>
        <source>この盤面にはｺｰﾄﾞにできない駒があります</source>
        <translation>This board holds a tile that no code carries</translation>
    </message>
    <message>
        <source>tessaron: のﾘﾝｸにはｺｰﾄﾞだけを書きます</source>
        <translation>A tessaron: link holds a board code and nothing else</translation>
    </message>
    <message>
        <source>%1文字目に制御文字があります。ｺｰﾄﾞに使わない文字です</source>
        <translation>Character %1 is a control character, which board codes do not use</translation>
    </message>
    <message>
        <source>%1文字目に見えない文字があります。ｺｰﾄﾞに使わない文字です</source>
        <translation>Character %1 is an invisible character, which board codes do not use</translation>
    </message>
</context>
<context>
    <name>Codes</name>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰ</source>
        <translation>Copy Game</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰしました</source>
        <translation>Game copied</translation>
    </message>
    <message>
        <source>盤面のｺｰﾄﾞを入れてください:</source>
        <translation>Type or paste a board code:</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞをｺﾋﾟｰ</source>
        <translation>Copy Code</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞから開く...</source>
        <translation>Open from Code...</translation>
    </message>
    <message>
        <source>ｺｰﾄﾞをｺﾋﾟｰしました</source>
        <translation>Code copied</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑ開始時の盤面のｺｰﾄﾞをｺﾋﾟｰしました</source>
        <translation>Copied the code of the board as this game began</translation>
    </message>
</context>
<context>
    <name>Daily</name>
    <message>
        <source>ｹﾞｰﾑのﾘﾝｸを付ける</source>
        <translation>Add the game’s link</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰ</source>
        <translation>Copy Game</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰしました</source>
        <translation>Game copied</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Today&apos;s Puzzle</translation>
    </message>
    <message>
        <source>過去の問題...</source>
        <translation>Past Puzzles...</translation>
    </message>
    <message>
        <source>振り返り</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>得点 %1 / 最高 %2</source>
        <translation>Score %1 / best %2</translation>
    </message>
    <message>
        <source>解答を使ったので、この回は記録しません。</source>
        <translation>The solution was used, so this game is not kept as a result.</translation>
    </message>
    <message>
        <source>この日の記録は最初の結果です:</source>
        <translation>The day&apos;s result is its first finished game:</translation>
    </message>
    <message>
        <source>結果を保存できませんでした（ディスクがいっぱいかもしれません）。結果は覚えておき、次に保存するときに書き込みます。</source>
        <translation>The result could not be saved (the disk may be full). It is held and written the next time a result is saved.</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>過去の問題</source>
        <translation>Past Puzzles</translation>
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
        <source>ｺﾋﾟｰしました</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>（前の規則の盤）</source>
        <translation> (a board of earlier rules)</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Mission</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Tessaron - (無題)</source>
        <translation>Tessaron - (Untitled)</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑ</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>ﾗﾝﾀﾞﾑ</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>開く...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>始めから</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>編集ｳｲﾝﾄﾞｳ</source>
        <translation>Editor Window</translation>
    </message>
    <message>
        <source>高得点者一覧</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>音声</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>PIM</source>
        <translation>PIM</translation>
    </message>
    <message>
        <source>RUK</source>
        <translation>RUK</translation>
    </message>
    <message>
        <source>ポロ先生</source>
        <translation>Prof. Poro</translation>
    </message>
    <message>
        <source>ｽﾋﾟｰﾄﾞ</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>速い</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>遅い</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ操作ﾀﾞｲｱﾛｸﾞ</source>
        <translation>File Dialog</translation>
    </message>
    <message>
        <source>ｺﾓﾝﾀﾞｲｱﾛｸﾞ</source>
        <translation>Common Dialog</translation>
    </message>
    <message>
        <source>ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ</source>
        <translation>Custom Dialog</translation>
    </message>
    <message>
        <source>English</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>最高得点</source>
        <translation>High score</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>矢印キーで移動、スペースで押す</source>
        <translation>Arrow keys move, Space presses</translation>
    </message>
    <message>
        <source>ﾐｯｼｮﾝ...</source>
        <translation>Missions...</translation>
    </message>
    <message>
        <source>次の問題</source>
        <translation>Next Puzzle</translation>
    </message>
    <message>
        <source>ﾋﾝﾄ</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>最高点</source>
        <translation>Best Possible</translation>
    </message>
    <message>
        <source>解答</source>
        <translation>Solution</translation>
    </message>
</context>
<context>
    <name>FrmBest</name>
    <message>
        <source>ランダムモード&#x3000;ベスト１０</source>
        <translation>Random Mode  Best 10</translation>
    </message>
    <message>
        <source>%1位</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <source>あなたの名前</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FrmEdit</name>
    <message>
        <source>編集ｳｲﾝﾄﾞｳ</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>ﾊﾟﾚｯﾄ</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>FrmEntry</name>
    <message>
        <source>顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FrmFile</name>
    <message>
        <source>ゲームの保存</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ゲームを開く</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙの種類</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞ</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>問題のﾌﾟﾚﾋﾞｭｰ</source>
        <translation>Puzzle preview</translation>
    </message>
</context>
<context>
    <name>FrmReview</name>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰ</source>
        <translation>Copy Game</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑをｺﾋﾟｰしました</source>
        <translation>Game copied</translation>
    </message>
    <message>
        <source>振り返り</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>盤の印　○：打った手（だいだい色）　□：よりよい手（水色）</source>
        <translation>On the board: ○ the click played (orange), □ the better click (cyan)</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ここから</source>
        <translation>Play On from Here</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>most</translation>
    </message>
    <message>
        <source>空振り</source>
        <translation>no effect</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>完了しました。</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>最善手を計算しています...</source>
        <translation>Working out the best clicks...</translation>
    </message>
    <message>
        <source>最善：その手の前の局面から取れた最高点（＊は探索で見つけた最高点、証明なし）。損：最善から、その手の得点と次の局面の最善を引いたもの。行を選ぶとその局面を盤に表示し、よりよい手を枠で示します。</source>
        <translation>Best: the most the position before the click allowed (* the best the search found, not proved). Lost: the best, less the click&apos;s points and the best after it. Choose a row to see its position on the board, with the better click framed.</translation>
    </message>
    <message>
        <source>手</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>最善</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>損</source>
        <translation>Lost</translation>
    </message>
</context>
<context>
    <name>FrmStats</name>
    <message>
        <source>履歴の%1件はゲームにありえない値のため除きました。</source>
        <translation>%1 rows of the history held values no game can have and were left out.</translation>
    </message>
    <message>
        <source>ﾗﾝﾀﾞﾑのゲームを終えると、ここに得点のグラフが出ます。</source>
        <translation>Your Random games’ scores are drawn here once you have finished one.</translation>
    </message>
    <message>
        <source>得点の分布</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>得点の推移</source>
        <translation>Scores over time</translation>
    </message>
    <message>
        <source>ゲーム（古い順）</source>
        <translation>Games, oldest first</translation>
    </message>
    <message>
        <source>直近10ゲームの平均</source>
        <translation>Last-10 mean</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>級</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>自己最高</source>
        <translation>Your best</translation>
    </message>
    <message>
        <source>最高点</source>
        <translation>Best possible</translation>
    </message>
    <message>
        <source>達成</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>%1：%2/%3 達成</source>
        <translation>%1: %2/%3 solved</translation>
    </message>
    <message>
        <source>ﾗﾝﾀﾞﾑ：%1ゲーム&#x3000;平均 %2&#x3000;最高 %3&#x3000;最大連鎖 %4</source>
        <translation>Random: %1 games, mean %2, best %3, longest chain %4</translation>
    </message>
    <message>
        <source>今日の問題：%1日連続&#x3000;%2日挑戦</source>
        <translation>Daily puzzle: streak %1, days played %2</translation>
    </message>
    <message>
        <source>新しい問題 %1：%2問&#x3000;解決 %3&#x3000;最長連続 %4</source>
        <translation>New puzzle %1: %2 played, %3 solved, best streak %4</translation>
    </message>
    <message>
        <source>履歴を読めませんでした。</source>
        <translation>The history could not be read.</translation>
    </message>
</context>
<context>
    <name>FrmTitle</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tessaron バージョン 1.0</source>
        <translation>Tessaron version 1.0</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Tessaron ヘルプ</source>
        <translation>Tessaron Help</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&lt;p&gt;ヘルプファイルが見つかりません。&lt;/p&gt;&lt;p&gt;%1&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help file cannot be found.&lt;/p&gt;&lt;p&gt;%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>振り返り</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>練習が終わりました。得点 %1</source>
        <translation>Practice over. Score %1</translation>
    </message>
    <message>
        <source>振り返ったゲームの得点 %1</source>
        <translation>The reviewed game scored %1</translation>
    </message>
    <message>
        <source>振り返ったゲームに戻ります。記録には残りません。</source>
        <translation>Back to the reviewed game. Practice is not kept as a result.</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>履歴のファイルが壊れていたため、別の名前で残し、新しい履歴を始めました。</source>
        <translation>The history file was damaged: it was kept under another name and a new history begun.</translation>
    </message>
    <message>
        <source>ゲームの履歴を記録できません。ゲームはこのまま続けられます。</source>
        <translation>The history of your games cannot be kept. The game goes on as ever.</translation>
    </message>
    <message>
        <source>ほかのプログラムが履歴のファイルを使っています。</source>
        <translation>Another program is using the history file.</translation>
    </message>
    <message>
        <source>終えたゲームは%1ゲームまで覚えておき、ファイルに書けるようになりしだい記録します。</source>
        <translation>Up to %1 finished games are held and written as soon as the file can be written again.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>ﾌｧｲﾙが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙがあります。上書きしますか？</source>
        <translation>A file with the same name exists. Overwrite it?</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙに書き込めません</source>
        <translation>Cannot write to the file</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを読み込めません</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>ﾐｯｼｮﾝはこれで全部です</source>
        <translation>That was the last mission: the pack is done</translation>
    </message>
</context>
<context>
    <name>MissionTarget</name>
    <message>
        <source>目標 %1</source>
        <translation>Target %1</translation>
    </message>
    <message>
        <source>ﾐｯｼｮﾝの最高点</source>
        <translation>The mission's best possible score</translation>
    </message>
    <message>
        <source>新しい問題の証明された最高点</source>
        <translation>The new puzzle's proved best score</translation>
    </message>
    <message>
        <source>この日の問題の最高点</source>
        <translation>The best possible score of the day&apos;s puzzle</translation>
    </message>
    <message>
        <source>練習中</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>振り返りからの練習：記録、ベスト１０、今日の問題の結果に入りません</source>
        <translation>Practice from the review: no record, no Best 10, no daily result</translation>
    </message>
</context>
<context>
    <name>NewPuzzle</name>
    <message>
        <source>新しい問題</source>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>入門</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Elementary</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>問題を作っています...</source>
        <translation>Making a puzzle...</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QtFileUi</name>
    <message>
        <source>ｹﾞｰﾑﾌｧｲﾙ (*.tsm)</source>
        <translation>Game files (*.tsm)</translation>
    </message>
    <message>
        <source>全てのﾌｧｲﾙ (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ファイルの場所:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>ファイル名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>ファイルの種類:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>残念！あなたは最高得点に達しませんでした。次は頑張りましょう。</source>
        <translation>Too bad! You did not reach the best score. Better luck next time.</translation>
    </message>
    <message>
        <source>おめでとうございます！&#x3000;あなたはこの問題の最高得点に達しました。&#x3000;あなたの名前を記録します。</source>
        <translation>Congratulations! You have reached the best score of this puzzle. Your name will be recorded.</translation>
    </message>
    <message>
        <source>すごい！&#x3000;あなたはこの問題の最高得点に達しました。&#x3000;あなたの名前を記録します。</source>
        <translation>Amazing! You have reached the best score of this puzzle. Your name will be recorded.</translation>
    </message>
    <message>
        <source>なんと、あなたは最高得点に達しました。&#x3000;あなたの名前を教えて下さい。</source>
        <translation>Wow, you have reached the best score. Please tell me your name.</translation>
    </message>
    <message>
        <source>なんと、あなたは最高得点に達したじゃあーりませんか。&#x3000;あなたの名前を教えて下さい。</source>
        <translation>Well, well, if you haven&apos;t gone and reached the best score! Please tell me your name.</translation>
    </message>
    <message>
        <source>ファオファオファオ、最高得点ですよ。&#x3000;ちなみにあなたの名前を教えて下さい。</source>
        <translation>Fao fao fao, that is the best score. And by the way, please tell me your name.</translation>
    </message>
</context>
<context>
    <name>SoundNotice</name>
    <message>
        <source>音声を出せません（音声の部品 tessaron-sound が見つかりません）。</source>
        <translation>Sound is not available (its part, tessaron-sound, was not found).</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
