<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Board</name>
    <message>
        <source>上向きの矢印 %1マス</source>
        <translation type="vanished">Up arrow, reach %1</translation>
    </message>
    <message>
        <source>右向きの矢印 %1マス</source>
        <translation type="vanished">Right arrow, reach %1</translation>
    </message>
    <message>
        <source>下向きの矢印 %1マス</source>
        <translation type="vanished">Down arrow, reach %1</translation>
    </message>
    <message>
        <source>左向きの矢印 %1マス</source>
        <translation type="vanished">Left arrow, reach %1</translation>
    </message>
    <message>
        <source>顔</source>
        <translation type="vanished">Face</translation>
    </message>
    <message>
        <source>痛がる顔</source>
        <translation type="vanished">Hurt face</translation>
    </message>
    <message>
        <source>空き</source>
        <translation type="vanished">Empty</translation>
    </message>
    <message>
        <source>%1、%2行 %3列</source>
        <translation type="vanished">%1, row %2, column %3</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation type="vanished">Board</translation>
    </message>
    <message>
        <source>%1列</source>
        <translation type="vanished">Column %1</translation>
    </message>
    <message>
        <source>%1行</source>
        <translation type="vanished">Row %1</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Random</source>
        <translation type="vanished">Random</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="vanished">Mission</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="vanished">Edit</translation>
    </message>
    <message>
        <source>Tessaron - (無題)</source>
        <translation type="vanished">Tessaron - (Untitled)</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑ</source>
        <translation type="vanished">Game</translation>
    </message>
    <message>
        <source>ﾗﾝﾀﾞﾑ</source>
        <translation type="vanished">Random</translation>
    </message>
    <message>
        <source>開く...</source>
        <translation type="vanished">Open...</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation type="vanished">Save As...</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation type="vanished">Save</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation type="vanished">Close</translation>
    </message>
    <message>
        <source>終了</source>
        <translation type="vanished">Exit</translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="vanished">Play</translation>
    </message>
    <message>
        <source>戻す</source>
        <translation type="vanished">Undo</translation>
    </message>
    <message>
        <source>始めから</source>
        <translation type="vanished">Restart</translation>
    </message>
    <message>
        <source>表示</source>
        <translation type="vanished">View</translation>
    </message>
    <message>
        <source>編集ｳｲﾝﾄﾞｳ</source>
        <translation type="vanished">Editor Window</translation>
    </message>
    <message>
        <source>高得点者一覧</source>
        <translation type="vanished">High Scores</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ</source>
        <translation type="vanished">Options</translation>
    </message>
    <message>
        <source>音声</source>
        <translation type="vanished">Sound</translation>
    </message>
    <message>
        <source>On</source>
        <translation type="vanished">On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="vanished">Off</translation>
    </message>
    <message>
        <source>顔</source>
        <translation type="vanished">Face</translation>
    </message>
    <message>
        <source>PIM</source>
        <translation type="vanished">PIM</translation>
    </message>
    <message>
        <source>RUK</source>
        <translation type="vanished">RUK</translation>
    </message>
    <message>
        <source>ポロ先生</source>
        <translation type="vanished">Prof. Poro</translation>
    </message>
    <message>
        <source>ｽﾋﾟｰﾄﾞ</source>
        <translation type="vanished">Speed</translation>
    </message>
    <message>
        <source>速い</source>
        <translation type="vanished">Fast</translation>
    </message>
    <message>
        <source>普通</source>
        <translation type="vanished">Normal</translation>
    </message>
    <message>
        <source>遅い</source>
        <translation type="vanished">Slow</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ操作ﾀﾞｲｱﾛｸﾞ</source>
        <translation type="vanished">File Dialog</translation>
    </message>
    <message>
        <source>ｺﾓﾝﾀﾞｲｱﾛｸﾞ</source>
        <translation type="vanished">Common Dialog</translation>
    </message>
    <message>
        <source>ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ</source>
        <translation type="vanished">Custom Dialog</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="vanished">日本語</translation>
    </message>
    <message>
        <source>?</source>
        <translation type="vanished">?</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation type="vanished">Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報...</source>
        <translation type="vanished">About...</translation>
    </message>
    <message>
        <source>最高得点</source>
        <translation type="vanished">High score</translation>
    </message>
    <message>
        <source>得点</source>
        <translation type="vanished">Score</translation>
    </message>
    <message>
        <source>モード</source>
        <translation type="vanished">Mode</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation type="vanished">Board</translation>
    </message>
    <message>
        <source>矢印キーで移動、スペースで押す</source>
        <translation type="vanished">Arrow keys move, Space presses</translation>
    </message>
</context>
<context>
    <name>FrmBest</name>
    <message>
        <source>ランダムモード&#x3000;ベスト１０</source>
        <translation type="vanished">Random Mode  Best 10</translation>
    </message>
    <message>
        <source>%1位</source>
        <translation type="vanished">Place %1</translation>
    </message>
    <message>
        <source>あなたの名前</source>
        <translation type="vanished">Your name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
</context>
<context>
    <name>FrmEdit</name>
    <message>
        <source>編集ｳｲﾝﾄﾞｳ</source>
        <translation type="vanished">Editor</translation>
    </message>
    <message>
        <source>ﾊﾟﾚｯﾄ</source>
        <translation type="vanished">Palette</translation>
    </message>
    <message>
        <source>終了</source>
        <translation type="vanished">Done</translation>
    </message>
</context>
<context>
    <name>FrmEntry</name>
    <message>
        <source>顔</source>
        <translation type="vanished">Face</translation>
    </message>
    <message>
        <source>名前</source>
        <translation type="vanished">Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
</context>
<context>
    <name>FrmFile</name>
    <message>
        <source>ゲームの保存</source>
        <translation type="vanished">Save Game</translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="vanished">Save</translation>
    </message>
    <message>
        <source>ゲームを開く</source>
        <translation type="vanished">Open Game</translation>
    </message>
    <message>
        <source>開く</source>
        <translation type="vanished">Open</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名</source>
        <translation type="vanished">File name</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞ</source>
        <translation type="vanished">Drive</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙの種類</source>
        <translation type="vanished">File type</translation>
    </message>
    <message>
        <source>実行</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>得点</source>
        <translation type="vanished">Score</translation>
    </message>
    <message>
        <source>名前</source>
        <translation type="vanished">Name</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞ</source>
        <translation type="vanished">Folders</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ</source>
        <translation type="vanished">Files</translation>
    </message>
    <message>
        <source>問題のﾌﾟﾚﾋﾞｭｰ</source>
        <translation type="vanished">Puzzle preview</translation>
    </message>
</context>
<context>
    <name>FrmTitle</name>
    <message>
        <source>閉じる</source>
        <translation type="vanished">Close</translation>
    </message>
    <message>
        <source>Tessaron バージョン 1.0</source>
        <translation type="vanished">Tessaron version 1.0</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Tessaron ヘルプ</source>
        <translation type="vanished">Tessaron Help</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation type="vanished">Help</translation>
    </message>
    <message>
        <source>&lt;p&gt;ヘルプファイルが見つかりません。&lt;/p&gt;&lt;p&gt;%1&lt;/p&gt;</source>
        <translation type="vanished">&lt;p&gt;The help file cannot be found.&lt;/p&gt;&lt;p&gt;%1&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>ﾌｧｲﾙが見つかりません</source>
        <translation type="vanished">File not found</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙがあります。上書きしますか？</source>
        <translation type="vanished">A file with the same name exists. Overwrite it?</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙに書き込めません</source>
        <translation type="vanished">Cannot write to the file</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを読み込めません</source>
        <translation type="vanished">Cannot read the file</translation>
    </message>
</context>
<context>
    <name>QtFileUi</name>
    <message>
        <source>ｹﾞｰﾑﾌｧｲﾙ (*.tsm)</source>
        <translation type="vanished">Game files (*.tsm)</translation>
    </message>
    <message>
        <source>全てのﾌｧｲﾙ (*.*)</source>
        <translation type="vanished">All files (*.*)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation type="vanished">Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation type="vanished">Save As</translation>
    </message>
    <message>
        <source>ファイルの場所:</source>
        <translation type="vanished">Look in:</translation>
    </message>
    <message>
        <source>ファイル名:</source>
        <translation type="vanished">File name:</translation>
    </message>
    <message>
        <source>ファイルの種類:</source>
        <translation type="vanished">Files of type:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="vanished">Save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation type="vanished">&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation type="vanished">&amp;No</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>残念！あなたは最高得点に達しませんでした。次は頑張りましょう。</source>
        <translation type="vanished">Too bad! You did not reach the best score. Better luck next time.</translation>
    </message>
    <message>
        <source>おめでとうございます！&#x3000;あなたはこの問題の最高得点に達しました。&#x3000;あなたの名前を記録します。</source>
        <translation type="vanished">Congratulations! You have reached the best score of this puzzle. Your name will be recorded.</translation>
    </message>
    <message>
        <source>すごい！&#x3000;あなたはこの問題の最高得点に達しました。&#x3000;あなたの名前を記録します。</source>
        <translation type="vanished">Amazing! You have reached the best score of this puzzle. Your name will be recorded.</translation>
    </message>
    <message>
        <source>なんと、あなたは最高得点に達しました。&#x3000;あなたの名前を教えて下さい。</source>
        <translation type="vanished">Wow, you have reached the best score. Please tell me your name.</translation>
    </message>
    <message>
        <source>なんと、あなたは最高得点に達したじゃあーりませんか。&#x3000;あなたの名前を教えて下さい。</source>
        <translation type="vanished">Well, well, if you haven&apos;t gone and reached the best score! Please tell me your name.</translation>
    </message>
    <message>
        <source>ファオファオファオ、最高得点ですよ。&#x3000;ちなみにあなたの名前を教えて下さい。</source>
        <translation type="vanished">Fao fao fao, that is the best score. And by the way, please tell me your name.</translation>
    </message>
</context>
</TS>
