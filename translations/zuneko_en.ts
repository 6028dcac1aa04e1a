<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zuneko::board::WellCover</name>
    <message>
        <source>F2 でスタート</source>
        <translation>F2 to begin</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>F3 で再開</source>
        <translation>F3 to resume</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>F2 で片付け</source>
        <translation>F2 to clear</translation>
    </message>
    <message>
        <source>デモ</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>何かキーを押すと終了</source>
        <translation>Press any key to end</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::AboutBox</name>
    <message>
        <source>2026年12月 作成</source>
        <translation>Made in December 2026</translation>
    </message>
    <message>
        <source>作: zuneko 開発チーム</source>
        <translation>By the zuneko developers</translation>
    </message>
    <message>
        <source>連絡先: ReadMe.html</source>
        <translation>Contact: see Help › Contents</translation>
    </message>
    <message>
        <source>Form2</source>
        <translation>About zuneko</translation>
    </message>
    <message>
        <source>O.K</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::GamesModel</name>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>消した数</source>
        <translation>Burst</translation>
    </message>
    <message>
        <source>ペア</source>
        <translation>Pairs</translation>
    </message>
    <message>
        <source>一度に最多</source>
        <translation>Most at once</translation>
    </message>
    <message>
        <source>一度の着地で割れた風船の最多数</source>
        <translation>The most balloons one landing burst</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>終わり方</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>ランキング</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>中断</source>
        <translation>Aborted</translation>
    </message>
    <message>
        <source>（練習）</source>
        <translation> (practice)</translation>
    </message>
    <message>
        <source>%1位 %2</source>
        <translation>#%1 %2</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::IntervalDialog</name>
    <message>
        <source>間隔にマイナスの値は使えません。
0 以上の秒数を数字で入力してください（標準は 0.03）。</source>
        <translation>The interval cannot be negative.
Enter a number of seconds from 0 up (the default is 0.03).</translation>
    </message>
    <message>
        <source>秒数として読めません。
0 以上の秒数を数字だけで入力してください（例: 0.03）。</source>
        <translation>That cannot be read as seconds.
Enter a number of seconds from 0 up, in digits only (for example 0.03).</translation>
    </message>
    <message>
        <source>移動間隔の設定</source>
        <translation>Animation interval</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>秒/ｺﾏ</source>
        <translation>s/frame</translation>
    </message>
    <message>
        <source>間隔は 5 秒までです。それより長いと、着地のたびに盤面が長く止まったままになります。
0 から 5 までの秒数を入力してください（標準は 0.03）。</source>
        <translation>The interval is 5 seconds at most; a longer one would hold the board still for long at every landing.
Enter a number of seconds from 0 to 5 (the default is 0.03).</translation>
    </message>
    <message>
        <source>移動間隔（秒/ｺﾏ）</source>
        <translation>Interval (seconds per frame)</translation>
    </message>
    <message>
        <source>O.K</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::KeyBindingDialog</name>
    <message>
        <source>キー設定</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>キーリピートをゲームで行う(&amp;R)</source>
        <translation>The game &amp;repeats held keys itself</translation>
    </message>
    <message>
        <source>切ると、デスクトップのキーリピートに従います。</source>
        <translation>Off, held keys repeat as the desktop&apos;s key repeat says.</translation>
    </message>
    <message>
        <source>最初のリピートまで(&amp;D)</source>
        <translation>&amp;Delay before the first repeat</translation>
    </message>
    <message>
        <source>リピートの間隔(&amp;I)</source>
        <translation>Repeat &amp;interval</translation>
    </message>
    <message>
        <source>標準に戻す</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 は %2 に使われているので、「%3」には使えません。</source>
        <translation>%1 is taken by %2, so it cannot be the key of “%3”.</translation>
    </message>
    <message>
        <source>変えたい動作のボタンを押してから、新しいキーを押してください。
←→↓、スペース、↑はいつでも使えます。
変更はすぐに保存されます。Esc か「閉じる」でこの画面を閉じます。</source>
        <translation>Click the button of the action to change, then press its new key.
← → ↓, Space and ↑ always work as well.
Changes are saved at once. Esc or “Close” closes this window.</translation>
    </message>
    <message>
        <source>新しいキーを押してください（スペースや矢印キーも使えます）。
Esc でキーを変えずにやめます。</source>
        <translation>Press the new key (Space and the arrow keys can be taken too).
Esc stops without changing the key.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>キーを待っています</source>
        <translation>waiting for a key</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::KeyBindings</name>
    <message>
        <source>「%1」のキー</source>
        <translation>the key of “%1”</translation>
    </message>
    <message>
        <source>左へ移動</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>右へ移動</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>落とす</source>
        <translation>Drop faster</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>ストップ／リスタート</source>
        <translation>Stop / resume</translation>
    </message>
    <message>
        <source>一気に落とす</source>
        <translation>Drop at once</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::MenuShortcuts</name>
    <message>
        <source>「スタート」(F2)</source>
        <translation>“Begin” (F2)</translation>
    </message>
    <message>
        <source>「ストップ」(F3)</source>
        <translation>“Stop” (F3)</translation>
    </message>
    <message>
        <source>「終了」(F5)</source>
        <translation>“Exit” (F5)</translation>
    </message>
    <message>
        <source>「全画面表示」(F11)</source>
        <translation>“Full screen” (F11)</translation>
    </message>
    <message>
        <source>「デモプレイ」(Ctrl+D)</source>
        <translation>“Demo play” (Ctrl+D)</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::NameEntryWindow</name>
    <message>
        <source>記録が出ました。お名前を入力願います</source>
        <translation>A place in the ranking! Please enter your name</translation>
    </message>
    <message>
        <source>ほかの zuneko が書き込み中です。お待ちください…</source>
        <translation>Another zuneko is writing the ranking. Please wait…</translation>
    </message>
    <message>
        <source>記録を書き込めませんでした</source>
        <translation>The record could not be written</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Form4</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>O.K</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::RankingWindow</name>
    <message>
        <source>上級</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>順位</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>消した数</source>
        <translation>Burst</translation>
    </message>
    <message>
        <source>レベル：%1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>%1位 %2 得点 %3 消した数 %4</source>
        <translation>Place %1: %2, score %3, burst %4</translation>
    </message>
    <message>
        <source>記録なし</source>
        <translation>no record</translation>
    </message>
    <message>
        <source>名前 %1</source>
        <translation>Name %1</translation>
    </message>
    <message>
        <source>得点 %1</source>
        <translation>Score %1</translation>
    </message>
    <message>
        <source>消した数 %1</source>
        <translation>Burst %1</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::RecordsWindow</name>
    <message>
        <source>上級</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>リプレイ(&amp;P)</source>
        <translation>&amp;Play replay</translation>
    </message>
    <message>
        <source>記録を読めません（%1: %2）</source>
        <translation>The records cannot be read (%1: %2)</translation>
    </message>
    <message>
        <source>対局数 %1&#x3000;プレイ時間 %2&#x3000;破裂させた風船 %3&#x3000;一度に割った最多 %4
最高得点&#x3000;上級 %5&#x3000;中級 %6&#x3000;初級 %7</source>
        <translation>Games %1   Time played %2   Balloons burst %3   Most burst by one landing %4
Best score (practice aside)   Advanced %5   Intermediate %6   Beginner %7</translation>
    </message>
    <message>
        <source>集計中…</source>
        <translation>Adding up…</translation>
    </message>
    <message>
        <source>リプレイを保存(&amp;S)...</source>
        <translation>&amp;Save Replay...</translation>
    </message>
    <message>
        <source>このペアで挑戦(&amp;C)</source>
        <translation>&amp;Challenge These Pairs</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::ScorePlot</name>
    <message>
        <source>このレベルの記録はまだありません</source>
        <translation>No game of this level yet</translation>
    </message>
    <message>
        <source>10位 %1</source>
        <translation>10th %1</translation>
    </message>
    <message>
        <source>× 練習（ランキングの外）</source>
        <translation>× practice (outside the ranking)</translation>
    </message>
</context>
<context>
    <name>zuneko::dialogs::SplashWindow</name>
    <message>
        <source>zuneko 起動中</source>
        <translation>zuneko starting</translation>
    </message>
</context>
<context>
    <name>zuneko::play</name>
    <message>
        <source>スタート(&amp;B)</source>
        <translation>&amp;Begin</translation>
    </message>
    <message>
        <source>中断(&amp;B)</source>
        <translation>A&amp;bort</translation>
    </message>
    <message>
        <source>ストップ(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>リスタート(&amp;S)</source>
        <translation>Re&amp;sume</translation>
    </message>
    <message>
        <source>ランキングを保存できませんでした</source>
        <translation>The ranking could not be saved</translation>
    </message>
    <message>
        <source>ランキングを読めないので記録できません</source>
        <translation>The ranking cannot be read, so nothing can be recorded</translation>
    </message>
    <message>
        <source>ほかの zuneko が書き込み中です</source>
        <translation>another zuneko is writing it</translation>
    </message>
    <message>
        <source>先頭が「[s].」ではありません</source>
        <translation>it does not begin with &quot;[s].&quot;</translation>
    </message>
    <message>
        <source>普通のファイルではありません</source>
        <translation>it is not a plain file</translation>
    </message>
    <message>
        <source>名前を入れてください</source>
        <translation>Please enter a name</translation>
    </message>
    <message>
        <source>名前に「.」は使えません</source>
        <translation>A name cannot hold &quot;.&quot;</translation>
    </message>
    <message>
        <source>名前の「%1」は記録できません</source>
        <translation>The &quot;%1&quot; in the name cannot be recorded</translation>
    </message>
    <message>
        <source>名前に記録できない文字があります</source>
        <translation>The name holds characters that cannot be recorded</translation>
    </message>
    <message>
        <source>この得点ではもう順位に入れません</source>
        <translation>This score no longer earns a place</translation>
    </message>
    <message>
        <source>%1（%2: %3）</source>
        <translation>%1 (%2: %3)</translation>
    </message>
    <message>
        <source>空白だけの名前は記録できません。名前を入れてください</source>
        <translation>A name of blanks only cannot be recorded. Please enter a name</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::DemoPlay</name>
    <message>
        <source>デモプレイ(&amp;D)</source>
        <translation>&amp;Demo play</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::GameMenuBar</name>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>ランキング(&amp;R)</source>
        <translation>&amp;Ranking</translation>
    </message>
    <message>
        <source>終了(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>設定(&amp;C)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>レベル（&amp;L）</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>上級(&amp;H)</source>
        <translation>&amp;Advanced</translation>
    </message>
    <message>
        <source>中級(&amp;M)</source>
        <translation>&amp;Intermediate</translation>
    </message>
    <message>
        <source>初級(&amp;L)</source>
        <translation>&amp;Beginner</translation>
    </message>
    <message>
        <source>オプション（&amp;O）</source>
        <translation>&amp;Animation</translation>
    </message>
    <message>
        <source>つめる最の高速化(&amp;T)</source>
        <translation>&amp;Fast packing</translation>
    </message>
    <message>
        <source>アニメーション簡略(&amp;S)</source>
        <translation>&amp;Simple animation</translation>
    </message>
    <message>
        <source>破裂時のアニメーション間隔設定(&amp;U)</source>
        <translation>Burst animation &amp;interval...</translation>
    </message>
    <message>
        <source>Ｈｅｌｐ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;M)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>zunekoについて(&amp;V)</source>
        <translation>&amp;About zuneko</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::MainWindow</name>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>消した数</source>
        <translation>Burst</translation>
    </message>
    <message>
        <source>ReadMe.html</source>
        <comment>the help page&apos;s file</comment>
        <translation>ReadMe.en.html</translation>
    </message>
    <message>
        <source>ヘルプを開くプログラムが見つかりません。
ヘルプはこのファイルです。ブラウザーで開いてください。
%1</source>
        <translation>No program to open the help was found.
The help is this file; please open it in a web browser.
%1</translation>
    </message>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>練習のゲームです。落ちる速さに下限があり、得点はランキングに記録されません。</source>
        <translation>A practice game: the fall speed has a floor, and the score is not recorded in the ranking.</translation>
    </message>
    <message>
        <source>記録(&amp;R)</source>
        <translation>&amp;Records</translation>
    </message>
    <message>
        <source>記録を見る(&amp;V)...</source>
        <translation>&amp;View records...</translation>
    </message>
    <message>
        <source>ゲームの記録を保存できませんでした（%1: %2）
ゲームはそのまま続けられます。</source>
        <translation>The game could not be saved in the records (%1: %2).
The game goes on as it is.</translation>
    </message>
    <message>
        <source>リプレイを読めません（%1）</source>
        <translation>The replay cannot be read (%1)</translation>
    </message>
    <message>
        <source>ずねこのリプレイ (*.zuneko-replay)</source>
        <translation>zuneko replays (*.zuneko-replay)</translation>
    </message>
    <message>
        <source>リプレイを開く(&amp;O)...</source>
        <translation>&amp;Open Replay...</translation>
    </message>
    <message>
        <source>リプレイを開く</source>
        <translation>Open Replay</translation>
    </message>
    <message>
        <source>ファイルを読めません（%1）</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>リプレイにしては大きすぎます</source>
        <translation>too large for a replay</translation>
    </message>
    <message>
        <source>リプレイではありません</source>
        <translation>not a replay</translation>
    </message>
    <message>
        <source>新しい版の zuneko で作られたリプレイです</source>
        <translation>made by a newer version of zuneko</translation>
    </message>
    <message>
        <source>ルールの異なるリプレイです</source>
        <translation>a replay of other rules</translation>
    </message>
    <message>
        <source>記録どおりになりません</source>
        <translation>does not come out as recorded</translation>
    </message>
    <message>
        <source>リプレイを開けません：%1
%2</source>
        <translation>Cannot open the replay %1:
%2</translation>
    </message>
    <message>
        <source>このペアで挑戦(&amp;C)</source>
        <translation>&amp;Challenge These Pairs</translation>
    </message>
    <message>
        <source>リプレイを保存</source>
        <translation>Save Replay</translation>
    </message>
    <message>
        <source>リプレイを保存できません（%1）</source>
        <translation>The replay cannot be saved (%1)</translation>
    </message>
    <message>
        <source>ゲームの途中です。F2 でゲームを終えてから挑戦してください。</source>
        <translation>A game is under way. End it with F2 first, then take the challenge.</translation>
    </message>
    <message>
        <source>このペアで挑戦：%1 点
元のゲーム：%2 点</source>
        <translation>Challenge on these pairs: %1 points
The original game: %2 points</translation>
    </message>
    <message>
        <source>次のペア</source>
        <translation>Next pair</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::OptionsMenu</name>
    <message>
        <source>効果音(&amp;S)</source>
        <translation>&amp;Sound effects</translation>
    </message>
    <message>
        <source>落下位置ガイド(&amp;G)</source>
        <translation>Landing &amp;guide</translation>
    </message>
    <message>
        <source>全画面表示(&amp;F)</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>終了時にゲームを残す(&amp;R)</source>
        <translation>&amp;Resume the game at the next start</translation>
    </message>
    <message>
        <source>キー設定(&amp;K)...</source>
        <translation>&amp;Keys...</translation>
    </message>
    <message>
        <source>オプションを %1 に保存できません。
変更はこの回のゲームの間だけ有効です。</source>
        <translation>The options cannot be saved in %1.
The change holds only until zuneko ends.</translation>
    </message>
    <message>
        <source>練習モード(&amp;P)</source>
        <translation>&amp;Practice mode</translation>
    </message>
    <message>
        <source>切（ランキングに記録）</source>
        <translation>Off (scores go in the ranking)</translation>
    </message>
    <message>
        <source>%1 ms より速くしない</source>
        <translation>No faster than %1 ms</translation>
    </message>
    <message>
        <source>次のゲームから有効。練習のゲームはランキングに記録されません。</source>
        <translation>From the next game on. Practice games are not recorded in the ranking.</translation>
    </message>
    <message>
        <source>音で知らせる(&amp;C)</source>
        <translation>Sound &amp;cues</translation>
    </message>
    <message>
        <source>移動・回転・着地・連鎖などを短い音で知らせます（効果音が入のとき）。</source>
        <translation>Short sounds tell each move, turn, landing and chain step (while the sound is on).</translation>
    </message>
    <message>
        <source>環境設定(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>キーリピート(&amp;E)</source>
        <translation>K&amp;ey repeat</translation>
    </message>
    <message>
        <source>デスクトップに従う(&amp;D)</source>
        <translation>As the &amp;desktop repeats</translation>
    </message>
    <message>
        <source>速い（%1 ms の後 %2 ms ごと）(&amp;Q)</source>
        <translation>&amp;Quick (after %1 ms, then every %2 ms)</translation>
    </message>
    <message>
        <source>自分で決める(&amp;O)...</source>
        <translation>My &amp;own delay and rate...</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::PlayNarration</name>
    <message>
        <source>井戸</source>
        <translation>Well</translation>
    </message>
    <message>
        <source>風船%1</source>
        <translation>balloon %1</translation>
    </message>
    <message>
        <source>矢%1</source>
        <translation>dart %1</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>開始前。%1</source>
        <translation>Not started. %1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>リプレイ。%1 %2</source>
        <translation>Replay. %1 %2</translation>
    </message>
    <message>
        <source>プレイ中</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>落下中のペアなし</source>
        <translation>No falling pair</translation>
    </message>
    <message>
        <source>落下中: %1と%2、%3列、高さ%4</source>
        <translation>Falling: %1 and %2, column %3, height %4</translation>
    </message>
    <message>
        <source>次: %1と%2</source>
        <translation>Next: %1 and %2</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>着地 %1列 高さ%2</source>
        <translation>Landed, column %1, height %2</translation>
    </message>
    <message>
        <source>消えた風船なし</source>
        <translation>No balloon burst</translation>
    </message>
    <message>
        <source>%1個消えて %2点</source>
        <translation>%1 burst, %2 points</translation>
    </message>
    <message>
        <source>スピードアップ</source>
        <translation>Speed-up</translation>
    </message>
    <message>
        <source>井戸: %1</source>
        <translation>Well: %1</translation>
    </message>
    <message>
        <source>レベル %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>得点 %1</source>
        <translation>Score %1</translation>
    </message>
    <message>
        <source>消した数 %1</source>
        <translation>Burst %1</translation>
    </message>
</context>
<context>
    <name>zuneko::ui::ReplayShow</name>
    <message>
        <source>リプレイ終了：記録と一致</source>
        <translation>Replay over: as recorded</translation>
    </message>
    <message>
        <source>リプレイ終了：記録と不一致</source>
        <translation>Replay over: not as recorded</translation>
    </message>
    <message>
        <source>リプレイ（一時停止中）</source>
        <translation>Replay (paused)</translation>
    </message>
    <message>
        <source>リプレイ ×%1</source>
        <translation>Replay ×%1</translation>
    </message>
    <message>
        <source>Esc で戻る</source>
        <translation>Esc to go back</translation>
    </message>
    <message>
        <source>1/2/4：速さ&#x3000;F3：一時停止&#x3000;Esc：終了</source>
        <translation>1/2/4: speed   F3: pause   Esc: end</translation>
    </message>
    <message>
        <source>リプレイ不可：別の版の規則で遊んだ記録です</source>
        <translation>No replay: recorded under other rules</translation>
    </message>
    <message>
        <source>リプレイ不可：記録が読めません</source>
        <translation>No replay: the record cannot be read</translation>
    </message>
</context>
</TS>
