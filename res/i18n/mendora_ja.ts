<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>About</name>
    <message>
        <source>Controller library: not loaded yet</source>
        <translation>コントローラーライブラリ: まだ読み込まれていません</translation>
    </message>
    <message>
        <source>Controller library: %1 (the stand-in for the simulated printer vx41sim)</source>
        <translation>コントローラーライブラリ: %1 (シミュレーター vx41sim 用の代替ライブラリ)</translation>
    </message>
    <message>
        <source>Controller library: %1</source>
        <translation>コントローラーライブラリ: %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
</context>
<context>
    <name>ConnectionFlow</name>
    <message>
        <source>Reset Machine Clock</source>
        <translation>プリンターの時計を合わせました</translation>
    </message>
    <message>
        <source>Entered Service Mode</source>
        <translation>サービスモードに入りました</translation>
    </message>
    <message>
        <source>Heater is off</source>
        <translation>ヒーターをオフにしました</translation>
    </message>
</context>
<context>
    <name>CuttingPage</name>
    <message>
        <source>Tool pressure test</source>
        <translation>ツール圧テスト</translation>
    </message>
    <message>
        <source>High</source>
        <comment>tool pressure</comment>
        <translation>高</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>tool pressure</comment>
        <translation>低</translation>
    </message>
    <message>
        <source>Tool pressure test end</source>
        <translation>ツール圧テスト終了</translation>
    </message>
    <message>
        <source>Getting the tool pressure</source>
        <translation>ツール圧の取得</translation>
    </message>
    <message>
        <source>Setting the tool pressure</source>
        <translation>ツール圧の設定</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 400.</source>
        <translation>0 から 400 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>300gf test</source>
        <translation>300gfテスト</translation>
    </message>
    <message>
        <source>300gf test end</source>
        <translation>300gfテスト終了</translation>
    </message>
    <message>
        <source>Tool up</source>
        <translation>ツールアップ</translation>
    </message>
    <message>
        <source>Tool down</source>
        <translation>ツールダウン</translation>
    </message>
    <message>
        <source>Test print</source>
        <translation>テスト印刷</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>数値を入力してください。</translation>
    </message>
</context>
<context>
    <name>EventTableModel</name>
    <message>
        <source>Number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
</context>
<context>
    <name>FirmwareUpgrade</name>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>Firmware (*.rfw)</source>
        <translation>ファームウェア (*.rfw)</translation>
    </message>
</context>
<context>
    <name>HeaterPage</name>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
</context>
<context>
    <name>InkProcedure</name>
    <message>
        <source>Step %1/%2</source>
        <translation>ステップ %1/%2</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>残り %1 秒</translation>
    </message>
    <message>
        <source>Fill Status -&gt; no-filled</source>
        <translation>充填状態 -&gt; 未充填</translation>
    </message>
    <message>
        <source>Ink Mode -&gt; unknown</source>
        <translation>インクモード -&gt; 不明</translation>
    </message>
</context>
<context>
    <name>InkSystemPage</name>
    <message>
        <source>Start Headwash</source>
        <translation>ヘッド洗浄開始</translation>
    </message>
</context>
<context>
    <name>Label</name>
    <message>
        <source>Locking the feed servo</source>
        <translation>フィードサーボをロックしています</translation>
    </message>
    <message>
        <source>Locking the scan servo</source>
        <translation>スキャンサーボをロックしています</translation>
    </message>
    <message>
        <source>Starting carriage moves</source>
        <translation>キャリッジ移動を開始しています</translation>
    </message>
    <message>
        <source>Ending carriage moves</source>
        <translation>キャリッジ移動を終了しています</translation>
    </message>
    <message>
        <source>Raising the tool</source>
        <translation>ツールを上げています</translation>
    </message>
    <message>
        <source>Waiting for the carriage to stop</source>
        <translation>キャリッジの停止を待っています</translation>
    </message>
    <message>
        <source>Moving the carriage out</source>
        <translation>キャリッジを移動しています</translation>
    </message>
    <message>
        <source>Moving the carriage home</source>
        <translation>キャリッジを原点へ戻しています</translation>
    </message>
    <message>
        <source>Releasing the feed servo</source>
        <translation>フィードサーボを戻しています</translation>
    </message>
    <message>
        <source>Releasing the scan servo</source>
        <translation>スキャンサーボを戻しています</translation>
    </message>
    <message>
        <source>Moving the carriage to the high pressure place</source>
        <translation>キャリッジを高圧位置へ移動しています</translation>
    </message>
    <message>
        <source>Lowering the tool</source>
        <translation>ツールを下げています</translation>
    </message>
    <message>
        <source>Getting the crop-cut correction</source>
        <translation>クロップカット補正の取得</translation>
    </message>
    <message>
        <source>Setting the crop-cut correction</source>
        <translation>クロップカット補正の設定</translation>
    </message>
    <message>
        <source>Getting the print-cut correction</source>
        <translation>プリントカット補正の取得</translation>
    </message>
    <message>
        <source>Setting the print-cut correction</source>
        <translation>プリントカット補正の設定</translation>
    </message>
    <message>
        <source>Filling ink...</source>
        <translation>インク充填中...</translation>
    </message>
    <message>
        <source>Pump up ink...</source>
        <translation>インク汲み上げ中...</translation>
    </message>
    <message>
        <source>Washing head...</source>
        <translation>ヘッド洗浄中...</translation>
    </message>
    <message>
        <source>Settle drive</source>
        <translation>駆動の安定待ち</translation>
    </message>
    <message>
        <source>Checking Wiper Unit</source>
        <translation>ワイパーユニット確認中</translation>
    </message>
    <message>
        <source>Moving Wiper Unit</source>
        <translation>ワイパーユニット移動中</translation>
    </message>
    <message>
        <source>Driving Pump</source>
        <translation>ポンプ駆動中</translation>
    </message>
    <message>
        <source>Carriage</source>
        <translation>キャリッジ</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>ポンプ</translation>
    </message>
    <message>
        <source>Circulating Ink</source>
        <translation>インク循環中</translation>
    </message>
    <message>
        <source>Circulation pump</source>
        <translation>循環ポンプ</translation>
    </message>
    <message>
        <source>Cap pump</source>
        <translation>キャップポンプ</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>排出</translation>
    </message>
    <message>
        <source>Getting Ink Type</source>
        <translation>インクタイプ取得中</translation>
    </message>
    <message>
        <source>Setting Ink Type</source>
        <translation>インクタイプ設定中</translation>
    </message>
    <message>
        <source>Filling Ink</source>
        <translation>インク充填中</translation>
    </message>
    <message>
        <source>Pumping Up Ink</source>
        <translation>インク汲み上げ中</translation>
    </message>
    <message>
        <source>Washing Head</source>
        <translation>ヘッド洗浄中</translation>
    </message>
    <message>
        <source>Clearing Pump History</source>
        <translation>ポンプ履歴をクリア中</translation>
    </message>
    <message>
        <source>Clearing Drain Ink Count</source>
        <translation>廃インクカウントをクリア中</translation>
    </message>
    <message>
        <source>Setting Ink Status</source>
        <translation>インク状態を設定中</translation>
    </message>
    <message>
        <source>Starting Aging</source>
        <translation>エージング開始</translation>
    </message>
    <message>
        <source>Stopping Aging</source>
        <translation>エージング停止</translation>
    </message>
    <message>
        <source>Motors slowing down</source>
        <translation>モーター減速中</translation>
    </message>
    <message>
        <source>Locking Servos</source>
        <translation>サーボロック中</translation>
    </message>
    <message>
        <source>Freeing Servos</source>
        <translation>サーボ解放中</translation>
    </message>
    <message>
        <source>Clearing Motor Hours</source>
        <translation>モーター時間をクリア中</translation>
    </message>
    <message>
        <source>Scan Load Current Check</source>
        <translation>スキャン負荷電流チェック</translation>
    </message>
    <message>
        <source>Measuring the scan current</source>
        <translation>スキャン電流を測定中</translation>
    </message>
    <message>
        <source>Linear encoder set-up</source>
        <translation>リニアエンコーダー設定</translation>
    </message>
    <message>
        <source>Getting System Report</source>
        <translation>システムレポート取得中</translation>
    </message>
    <message>
        <source>Attempt</source>
        <translation>試行</translation>
    </message>
    <message>
        <source>Checking Cartridge IC</source>
        <translation>カートリッジIC確認中</translation>
    </message>
    <message>
        <source>Reading the chips</source>
        <translation>チップ読み取り中</translation>
    </message>
    <message>
        <source>Starting Fan</source>
        <translation>ファン始動</translation>
    </message>
    <message>
        <source>Stopping Fan</source>
        <translation>ファン停止</translation>
    </message>
    <message>
        <source>Stopping Beep</source>
        <translation>ブザー停止</translation>
    </message>
    <message>
        <source>Printer restarting</source>
        <translation>プリンター再起動中</translation>
    </message>
    <message>
        <source>Installing firmware</source>
        <translation>ファームウェア書き込み中</translation>
    </message>
    <message>
        <source>Installing Firmware</source>
        <translation>ファームウェアのインストール</translation>
    </message>
    <message>
        <source>Getting System Parameters</source>
        <translation>システムパラメーター取得中</translation>
    </message>
    <message>
        <source>Reading the parameters back</source>
        <translation>パラメータを読み戻しています</translation>
    </message>
    <message>
        <source>Setting System Parameters</source>
        <translation>システムパラメーター設定中</translation>
    </message>
    <message>
        <source>Initializing System Parameters</source>
        <translation>システムパラメーター初期化中</translation>
    </message>
    <message>
        <source>Formatting System Parameters</source>
        <translation>システムパラメーターをフォーマット中</translation>
    </message>
    <message>
        <source>Getting DIP Switch</source>
        <translation>DIPスイッチ取得中</translation>
    </message>
    <message>
        <source>Getting Serial number</source>
        <translation>シリアル番号取得中</translation>
    </message>
    <message>
        <source>Setting Serial number</source>
        <translation>シリアル番号設定中</translation>
    </message>
    <message>
        <source>no access</source>
        <translation>アクセス不可</translation>
    </message>
    <message>
        <source>checking</source>
        <translation>確認中</translation>
    </message>
    <message>
        <source>ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Wiper Unit</source>
        <translation>ワイパーユニット</translation>
    </message>
    <message>
        <source>Sensor Check</source>
        <translation>センサーチェック</translation>
    </message>
    <message>
        <source>Beep Check</source>
        <translation>ブザーチェック</translation>
    </message>
</context>
<context>
    <name>MotorPage</name>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>CSV file(*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
</context>
<context>
    <name>PageRunner</name>
    <message>
        <source>Backup not saved: %1 could not be written (%2)</source>
        <translation>バックアップを保存できませんでした: %1 に書き込めません (%2)</translation>
    </message>
    <message>
        <source>%1 succeeded</source>
        <translation>%1: 成功しました</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1: 失敗しました</translation>
    </message>
    <message>
        <source>the printer did not carry it out (%1)</source>
        <translation>プリンターが実行しませんでした (%1)</translation>
    </message>
    <message>
        <source>handed back: %1</source>
        <translation>戻した手順: %1</translation>
    </message>
    <message>
        <source>%1 not started: %2</source>
        <translation>%1: 開始しませんでした: %2</translation>
    </message>
</context>
<context>
    <name>PrintPage</name>
    <message>
        <source>Measured length %1 mm is outside %2–%3 mm</source>
        <translation>測定長 %1 mm は %2–%3 mm の範囲外です</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>Report of %1 %2, fetched %3</source>
        <translation>%1 %2 のレポート、取得日時 %3</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Qell Report File(*.qel)</source>
        <translation>Qell レポートファイル (*.qel)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Xml File (*.xml)</source>
        <translation>XML ファイル (*.xml)</translation>
    </message>
    <message>
        <source>QelXml File (*.xml.qel)</source>
        <translation>QelXml ファイル (*.xml.qel)</translation>
    </message>
    <message>
        <source>There is no report to save in %1. Get the report first.</source>
        <translation>%1 に保存するレポートがありません。先にレポートを取得してください。</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>保存しました: %1</translation>
    </message>
    <message>
        <source>There are no events to export. Get the report first.</source>
        <translation>書き出すイベントがありません。先にレポートを取得してください。</translation>
    </message>
    <message>
        <source>Export Events</source>
        <translation>イベントの書き出し</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>System Report(*.*)</source>
        <translation>システムレポート (*.*)</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>レポートを開く</translation>
    </message>
    <message>
        <source>System Report (*.qel *.txt *.xml)</source>
        <translation>システムレポート (*.qel *.txt *.xml)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 を開けません: %2</translation>
    </message>
    <message>
        <source>%1: saved report of %2 %3, taken %4 (read-only)</source>
        <translation>%1: %2 %3 の保存済みレポート、取得日時 %4 (読み取り専用)</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>開きました: %1</translation>
    </message>
    <message>
        <source>There is no report to compare. Get or open a report first.</source>
        <translation>比較するレポートがありません。先にレポートを取得するか開いてください。</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>比較対象</translation>
    </message>
    <message>
        <source>%1 cannot be compared: %2</source>
        <translation>%1 と比較できません: %2</translation>
    </message>
    <message>
        <source>the shown report cannot be read back</source>
        <translation>表示中のレポートを読み直せません</translation>
    </message>
    <message>
        <source>%1 is a report of printer %2, the shown report one of %3. Compare them anyway?</source>
        <translation>%1 はプリンター %2 のレポートで、表示中のレポートは %3 のものです。それでも比較しますか?</translation>
    </message>
    <message>
        <source>The system report holds no machine event history: reading it failed on every attempt.</source>
        <translation>システムレポートにマシンイベント履歴がありません: すべての試行で読み取りに失敗しました。</translation>
    </message>
</context>
<context>
    <name>Sequence</name>
    <message>
        <source>the printer did not do it (%1)</source>
        <translation>プリンターが実行しませんでした (%1)</translation>
    </message>
    <message>
        <source>the printer was not handed back whole</source>
        <translation>プリンターを元の状態に戻しきれませんでした</translation>
    </message>
</context>
<context>
    <name>StatusMonitor</name>
    <message>
        <source>Skipped %1 events (Event#%2 to Event#%3); the newest %4 follow.</source>
        <translation>%1 件のイベントを省略しました (Event#%2 から Event#%3)。新しい %4 件を続けて記録します。</translation>
    </message>
</context>
<context>
    <name>SubPage</name>
    <message>
        <source>Please enter an integer between 0 and 100.</source>
        <translation>0 から 100 までの整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>SystemPage</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>System Parameter(*.*)</source>
        <translation>システムパラメーター (*.*)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>保存しました: %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>Firmware (*.rfw)</source>
        <translation>ファームウェア (*.rfw)</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>the printer did not finish in time</source>
        <translation>プリンターが時間内に終わりませんでした</translation>
    </message>
    <message>
        <source>the printer did not answer</source>
        <translation>プリンターが応答しませんでした</translation>
    </message>
    <message>
        <source>the printer&apos;s state could not be read</source>
        <translation>プリンターの状態を読み取れませんでした</translation>
    </message>
    <message>
        <source>the printer was still busy at the time limit</source>
        <translation>制限時間を過ぎてもプリンターが動作中でした</translation>
    </message>
</context>
<context>
    <name>mendora::CBasicInfoDlg</name>
    <message>
        <source>Model:</source>
        <translation>機種:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>バージョン:</translation>
    </message>
    <message>
        <source>Serial:</source>
        <translation>シリアル:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状態:</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Printer Setting</source>
        <translation>プリンター設定</translation>
    </message>
    <message>
        <source>Carriage Lock:</source>
        <translation>キャリッジロック:</translation>
    </message>
    <message>
        <source>Paper Front:</source>
        <translation>用紙前:</translation>
    </message>
    <message>
        <source>Paper Rear:</source>
        <translation>用紙後:</translation>
    </message>
    <message>
        <source>Pinch Pos:</source>
        <translation>ピンチ位置:</translation>
    </message>
    <message>
        <source>Pinch Up/Down:</source>
        <translation>ピンチ上下:</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Front Cover:</source>
        <translation>フロントカバー:</translation>
    </message>
    <message>
        <source>Mainte Cover:</source>
        <translation>メンテカバー:</translation>
    </message>
    <message>
        <source>CropMark:</source>
        <translation>トンボ:</translation>
    </message>
    <message>
        <source>Drain Cartridge:</source>
        <translation>廃インクカートリッジ:</translation>
    </message>
    <message>
        <source>Wiper Limit:</source>
        <translation>ワイパーリミット:</translation>
    </message>
    <message>
        <source>Head: </source>
        <translation>ヘッド:</translation>
    </message>
    <message>
        <source>Print Heater:</source>
        <translation>プリントヒーター:</translation>
    </message>
    <message>
        <source>Scan:</source>
        <translation>スキャン:</translation>
    </message>
    <message>
        <source>Feed:</source>
        <translation>フィード:</translation>
    </message>
</context>
<context>
    <name>mendora::CCuttingDlg</name>
    <message>
        <source>Scan:</source>
        <translation>スキャン:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Feed:</source>
        <translation>フィード:</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>tool pressure</comment>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <comment>tool pressure</comment>
        <translation>高</translation>
    </message>
    <message>
        <source>Tool Pressure Adjust</source>
        <translation>ツール圧調整</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>300gf Test</source>
        <translation>300gfテスト</translation>
    </message>
    <message>
        <source>Crop-Cut Adjust</source>
        <translation>クロップカット調整</translation>
    </message>
    <message>
        <source>Print-Cut Adjust</source>
        <translation>プリントカット調整</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Tool Up</source>
        <translation>ツールアップ</translation>
    </message>
    <message>
        <source>Tool Down</source>
        <translation>ツールダウン</translation>
    </message>
    <message>
        <source>Test Print</source>
        <translation>テスト印刷</translation>
    </message>
</context>
<context>
    <name>mendora::CEnvironmentDlg</name>
    <message>
        <source>Auto Backup</source>
        <translation>自動バックアップ</translation>
    </message>
    <message>
        <source>Auto Heater Off</source>
        <translation>ヒーター自動オフ</translation>
    </message>
    <message>
        <source>Environment Setting</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Auto Setting</source>
        <translation>自動設定</translation>
    </message>
    <message>
        <source>Log and Backup Folder</source>
        <translation>ログとバックアップのフォルダー</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>No file manager opened the folder. The data folder is %1</source>
        <translation>フォルダーを開くファイルマネージャーがありません。データフォルダーは %1 です</translation>
    </message>
</context>
<context>
    <name>mendora::CFirmUpgradeDlg</name>
    <message>
        <source>Firmware Upgrade</source>
        <translation>ファームウェアの更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The printer is taking the new firmware. Do not switch it off; this window closes by itself when it is done.</source>
        <translation>プリンターが新しいファームウェアを受け取っています。電源を切らないでください。終わるとこのウィンドウは自動で閉じます。</translation>
    </message>
</context>
<context>
    <name>mendora::CFlushPosAdjDlg</name>
    <message>
        <source>Flushing Position Adjustment</source>
        <translation>フラッシング位置調整</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Current Setting (1/1000mm):</source>
        <translation>現在の設定 (1/1000mm):</translation>
    </message>
    <message>
        <source>Current Position (1/1000mm):</source>
        <translation>現在の位置 (1/1000mm):</translation>
    </message>
    <message>
        <source>Moving Right or Left</source>
        <translation>左右に移動</translation>
    </message>
</context>
<context>
    <name>mendora::CHeaterDlg</name>
    <message>
        <source>Print Heater</source>
        <translation>プリントヒーター</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>ヘッド</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Temperature (C)</source>
        <translation>温度 (℃)</translation>
    </message>
    <message>
        <source>Heater</source>
        <translation>ヒーター</translation>
    </message>
    <message>
        <source>Temperatures, last 15 minutes</source>
        <translation>温度 (直近15分)</translation>
    </message>
</context>
<context>
    <name>mendora::CISDlg</name>
    <message>
        <source>Check</source>
        <translation>チェック</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Suction</source>
        <translation>吸引</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>開放</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Fill Ink</source>
        <translation>インク充填</translation>
    </message>
    <message>
        <source>PumpUp</source>
        <translation>汲み上げ</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>InkFilled</source>
        <translation>充填済み</translation>
    </message>
    <message>
        <source>NoFilled</source>
        <translation>未充填</translation>
    </message>
    <message>
        <source>Ink Status</source>
        <translation>インク状態</translation>
    </message>
    <message>
        <source>Wiper Unit</source>
        <translation>ワイパーユニット</translation>
    </message>
    <message>
        <source>Wiper Unit Control</source>
        <translation>ワイパーユニット制御</translation>
    </message>
    <message>
        <source>Pump Check</source>
        <translation>ポンプチェック</translation>
    </message>
    <message>
        <source>Circulate Ink</source>
        <translation>インク循環</translation>
    </message>
    <message>
        <source>Ink Type</source>
        <translation>インクタイプ</translation>
    </message>
    <message>
        <source>Head Wash</source>
        <translation>ヘッド洗浄</translation>
    </message>
    <message>
        <source>Clear Pump History</source>
        <translation>ポンプ履歴クリア</translation>
    </message>
    <message>
        <source>Clear DrainCartridge Count</source>
        <translation>廃インクカウントクリア</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>原点</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>ワイパー</translation>
    </message>
    <message>
        <source>Felt</source>
        <translation>フェルト</translation>
    </message>
    <message>
        <source>Cap</source>
        <translation>キャップ</translation>
    </message>
    <message>
        <source>Circulation</source>
        <translation>循環</translation>
    </message>
    <message>
        <source>Circulation+Discharge</source>
        <translation>循環+排出</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Cap Pump</source>
        <translation>キャップポンプ</translation>
    </message>
</context>
<context>
    <name>mendora::CInkFillDlg</name>
    <message>
        <source>Finished</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ink flowing...</source>
        <translation>インク処理中...</translation>
    </message>
    <message>
        <source>Cartridges</source>
        <translation>カートリッジ</translation>
    </message>
    <message>
        <source>Drain</source>
        <translation>廃インク</translation>
    </message>
    <message>
        <source>Highlighted: this step waits for that slot to change.</source>
        <translation>強調表示: この手順はそのスロットが変わるのを待っています。</translation>
    </message>
    <message>
        <source>The printer is still working on this step. Closing now leaves it in the middle of the procedure. Close anyway?</source>
        <translation>プリンターはこの手順を実行中です。いま閉じると手順の途中で止まります。閉じますか？</translation>
    </message>
    <message>
        <source>Inserted</source>
        <translation>挿入</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空き</translation>
    </message>
    <message>
        <source>Insert a cartridge here</source>
        <translation>ここにカートリッジを挿入してください</translation>
    </message>
    <message>
        <source>Pull this cartridge out</source>
        <translation>このカートリッジを取り外してください</translation>
    </message>
</context>
<context>
    <name>mendora::CMendoraDlg</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Report…</source>
        <translation>レポートを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Printer Setting</source>
        <translation>プリンター設定(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Environment Setting</source>
        <translation>環境設定(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Document</source>
        <translation>ドキュメント(&amp;D)</translation>
    </message>
    <message>
        <source>The address of this document is not configured.</source>
        <translation>この資料のアドレスは設定されていません。</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Show Help</source>
        <translation>ヘルプを表示(&amp;S)</translation>
    </message>
    <message>
        <source>No help file is installed (%1).</source>
        <translation>ヘルプファイルがインストールされていません (%1)。</translation>
    </message>
    <message>
        <source>&amp;Version Infomation</source>
        <translation>バージョン情報(&amp;V)</translation>
    </message>
    <message>
        <source>Saved Report</source>
        <translation>保存済みレポート</translation>
    </message>
    <message>
        <source>&amp;Service Note</source>
        <translation>サービスノート(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Product Guide</source>
        <translation>製品ガイド(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;User&apos;s Manual</source>
        <translation>取扱説明書(&amp;U)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>I/S</source>
        <translation>インク</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>カッティング</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>サブ</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>モーター</translation>
    </message>
    <message>
        <source>Heater</source>
        <translation>ヒーター</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
</context>
<context>
    <name>mendora::CMotorDlg</name>
    <message>
        <source>Scan Load Current</source>
        <translation>スキャン負荷電流</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <source>All samples</source>
        <translation>全サンプル</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>No check run yet</source>
        <translation>チェック未実施</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>フィード</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>両方</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Set Free</source>
        <translation>フリー</translation>
    </message>
    <message>
        <source>Set Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Aging</source>
        <translation>エージング</translation>
    </message>
    <message>
        <source>Servo Lock Check</source>
        <translation>サーボロックチェック</translation>
    </message>
    <message>
        <source>Clear Motor History</source>
        <translation>モーター稼働時間クリア</translation>
    </message>
    <message>
        <source>Check Scan Current</source>
        <translation>スキャン電流チェック</translation>
    </message>
</context>
<context>
    <name>mendora::CPrintDlg</name>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Test Print</source>
        <translation>テスト印刷</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>セットアップ</translation>
    </message>
    <message>
        <source>Bias</source>
        <translation>バイアス</translation>
    </message>
    <message>
        <source>Linear Encoder</source>
        <translation>リニアエンコーダー</translation>
    </message>
    <message>
        <source>Bi-Dir.</source>
        <translation>双方向</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Measured Length</source>
        <translation>測定長</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>フィル</translation>
    </message>
    <message>
        <source>Nozzle</source>
        <translation>ノズル</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Test Pattern</source>
        <translation>テストパターン</translation>
    </message>
    <message>
        <source>Clear Head History</source>
        <translation>ヘッド履歴のクリア</translation>
    </message>
    <message>
        <source>Flushing Position Adjust</source>
        <translation>フラッシング位置調整</translation>
    </message>
    <message>
        <source>Head Rank</source>
        <translation>ヘッドランク</translation>
    </message>
    <message>
        <source>Head Adjust</source>
        <translation>ヘッド調整</translation>
    </message>
    <message>
        <source>Feed Calibration</source>
        <translation>フィード補正</translation>
    </message>
</context>
<context>
    <name>mendora::CPrinterSettingDlg</name>
    <message>
        <source>Printer Settings</source>
        <translation>プリンター設定</translation>
    </message>
    <message>
        <source>PrinterName</source>
        <translation>プリンター名</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>機種</translation>
    </message>
    <message>
        <source>Printer List</source>
        <translation>プリンター一覧</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>機種</translation>
    </message>
    <message>
        <source>SERIAL</source>
        <translation>シリアル</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>mendora::CReportCompareDlg</name>
    <message>
        <source>Compare Reports</source>
        <translation>レポートの比較</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変化</translation>
    </message>
    <message>
        <source>, taken </source>
        <translation>、取得日時</translation>
    </message>
    <message>
        <source>Before: %1 (%2)
After: %3</source>
        <translation>前: %1 (%2)
後: %3</translation>
    </message>
    <message>
        <source>Nothing changed.</source>
        <translation>変化はありません。</translation>
    </message>
    <message>
        <source>Fields changed: %1. New events: %2</source>
        <translation>変化した項目: %1。新しいイベント: %2</translation>
    </message>
</context>
<context>
    <name>mendora::CReportDlg</name>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Compare with…</source>
        <translation>比較…</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>絞り込み</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV 書き出し</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>イベント</translation>
    </message>
</context>
<context>
    <name>mendora::CSensorDlg</name>
    <message>
        <source>Sensor State</source>
        <translation>センサー状態</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Ink Cartridge</source>
        <translation>インクカートリッジ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Carriage Lock</source>
        <translation>キャリッジロック</translation>
    </message>
    <message>
        <source>Paper Front</source>
        <translation>用紙前</translation>
    </message>
    <message>
        <source>Paper Rear</source>
        <translation>用紙後</translation>
    </message>
    <message>
        <source>Pinch position</source>
        <translation>ピンチ位置</translation>
    </message>
    <message>
        <source>Pinch Down</source>
        <translation>ピンチダウン</translation>
    </message>
    <message>
        <source>Front cover</source>
        <translation>フロントカバー</translation>
    </message>
    <message>
        <source>Maintenance Cover</source>
        <translation>メンテナンスカバー</translation>
    </message>
    <message>
        <source>Crop mark position</source>
        <translation>トンボ位置</translation>
    </message>
    <message>
        <source>Drain Cartridge inserted</source>
        <translation>廃インクカートリッジ装着</translation>
    </message>
    <message>
        <source>Wiper origin</source>
        <translation>ワイパー原点</translation>
    </message>
    <message>
        <source>Slot1 inserted</source>
        <translation>スロット1 装着</translation>
    </message>
    <message>
        <source>Slot2 inserted</source>
        <translation>スロット2 装着</translation>
    </message>
    <message>
        <source>Slot3 inserted</source>
        <translation>スロット3 装着</translation>
    </message>
    <message>
        <source>Slot4 inserted</source>
        <translation>スロット4 装着</translation>
    </message>
    <message>
        <source>Slot5 inserted</source>
        <translation>スロット5 装着</translation>
    </message>
    <message>
        <source>Slot1 empty</source>
        <translation>スロット1 インクエンド</translation>
    </message>
    <message>
        <source>Slot2 empty</source>
        <translation>スロット2 インクエンド</translation>
    </message>
    <message>
        <source>Slot3 empty</source>
        <translation>スロット3 インクエンド</translation>
    </message>
    <message>
        <source>Slot4 empty</source>
        <translation>スロット4 インクエンド</translation>
    </message>
    <message>
        <source>Slot5 empty</source>
        <translation>スロット5 インクエンド</translation>
    </message>
</context>
<context>
    <name>mendora::CSerialDlg</name>
    <message>
        <source>Set Serial Number</source>
        <translation>シリアル番号の設定</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>シリアル番号:</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>mendora::CSubDlg</name>
    <message>
        <source>Check</source>
        <translation>チェック</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Cartridge IC</source>
        <translation>カートリッジIC</translation>
    </message>
    <message>
        <source>Vacuum Fan</source>
        <translation>吸着ファン</translation>
    </message>
    <message>
        <source>Sensor Check</source>
        <translation>センサーチェック</translation>
    </message>
    <message>
        <source>Beep Check</source>
        <translation>ブザーチェック</translation>
    </message>
</context>
<context>
    <name>mendora::CSystemDlg</name>
    <message>
        <source>Parameter</source>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>初期化</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Dip Switch</source>
        <translation>ディップスイッチ</translation>
    </message>
    <message>
        <source>SW1:</source>
        <translation>SW1:</translation>
    </message>
    <message>
        <source>SW2:</source>
        <translation>SW2:</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>取得</translation>
    </message>
    <message>
        <source>Put</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>フォーマット</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み取り</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>mendora::Cli</name>
    <message>
        <source>%1 queue &apos;%2&apos;</source>
        <translation>%1 のキュー &apos;%2&apos;</translation>
    </message>
    <message>
        <source>configured printer &apos;%1&apos;</source>
        <translation>設定されたプリンター &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the %1 spooler lists %2 queue</source>
        <translation>%1 スプーラーのキューは %2 件</translation>
    </message>
    <message>
        <source>the %1 spooler lists %2 queues</source>
        <translation>%1 スプーラーのキューは %2 件</translation>
    </message>
    <message>
        <source>the %1 spooler cannot list its queues: %2</source>
        <translation>%1 スプーラーのキューを一覧できません: %2</translation>
    </message>
    <message>
        <source>no VX-41 printer is installed: no queue has the driver &apos;%1&apos; (%2)</source>
        <translation>VX-41 プリンターがインストールされていません: ドライバー &apos;%1&apos; のキューがありません (%2)</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: ファイルがありません</translation>
    </message>
    <message>
        <source>%1: is a folder, not a firmware file</source>
        <translation>%1: フォルダーです。ファームウェアファイルではありません</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1: ファイルが空です</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>standard input could not be opened: %1</source>
        <translation>標準入力を開けません: %1</translation>
    </message>
    <message>
        <source>the printer did not deliver its system parameters</source>
        <translation>プリンターからシステムパラメーターを取得できませんでした</translation>
    </message>
    <message>
        <source>saved %1 (%2 bytes)</source>
        <translation>%1 に保存しました (%2 バイト)</translation>
    </message>
    <message>
        <source>put %1 into %2; the printer was reset</source>
        <translation>%1 を %2 に書き込み、プリンターをリセットしました</translation>
    </message>
    <message>
        <source>installing firmware: do not switch the printer off until it has finished</source>
        <translation>ファームウェアをインストールしています: 終わるまでプリンターの電源を切らないでください</translation>
    </message>
    <message>
        <source>the installation did not start</source>
        <translation>インストールが始まりませんでした</translation>
    </message>
    <message>
        <source>firmware: %1% %2</source>
        <translation>ファームウェア: %1% %2</translation>
    </message>
    <message>
        <source>the printer reports %1</source>
        <translation>プリンターの状態: %1</translation>
    </message>
    <message>
        <source>the installation stopped</source>
        <translation>インストールが止まりました</translation>
    </message>
    <message>
        <source>%1 is not ready: %2 (%3)</source>
        <translation>%1 は準備ができていません: %2 (%3)</translation>
    </message>
    <message>
        <source>%1 is not ready: %2</source>
        <translation>%1 は準備ができていません: %2</translation>
    </message>
    <message>
        <source>already running: %1 holds the printer</source>
        <translation>実行中です: %1 がプリンターを使用しています</translation>
    </message>
    <message>
        <source>the status it published is not its own (%1)</source>
        <translation>公開されている状態はそのプロセスのものではありません (%1)</translation>
    </message>
    <message>
        <source>its last status reading is %1 s old</source>
        <translation>最後に読み取った状態は %1 秒前のものです</translation>
    </message>
    <message>
        <source>it is connected to %1, not %2</source>
        <translation>接続先は %2 ではなく %1 です</translation>
    </message>
    <message>
        <source>the printer the window holds does not answer: %1</source>
        <translation>ウィンドウが使用しているプリンターが応答しません: %1</translation>
    </message>
    <message>
        <source>the controller library cannot be used for %1: %2</source>
        <translation>%1 にコントローラーライブラリを使用できません: %2</translation>
    </message>
    <message>
        <source>no printer answers at %1</source>
        <translation>%1 で応答するプリンターがありません</translation>
    </message>
    <message>
        <source>the printer stopped answering: %1</source>
        <translation>プリンターが応答しなくなりました: %1</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (--help を参照)</translation>
    </message>
    <message>
        <source>no command given (see --help)</source>
        <translation>コマンドが指定されていません (--help を参照)</translation>
    </message>
    <message>
        <source>unknown command %1 (see --help)</source>
        <translation>不明なコマンド %1 (--help を参照)</translation>
    </message>
    <message>
        <source>--all is for status</source>
        <translation>--all は status 用です</translation>
    </message>
    <message>
        <source>--names is for printers</source>
        <translation>--names は printers 用です</translation>
    </message>
    <message>
        <source>unknown status format %1 (text, json or openmetrics)</source>
        <translation>不明な状態の形式 %1 (text、json、openmetrics のいずれか)</translation>
    </message>
    <message>
        <source>--format is for report --output - and for status</source>
        <translation>--format は report --output - と status 用です</translation>
    </message>
    <message>
        <source>--all reads every printer: no --printer</source>
        <translation>--all はすべてのプリンターを読み取ります: --printer は指定できません</translation>
    </message>
    <message>
        <source>--json and --format openmetrics: one of them</source>
        <translation>--json と --format openmetrics はどちらか一方だけです</translation>
    </message>
    <message>
        <source>report needs --output FILE</source>
        <translation>report には --output FILE が必要です</translation>
    </message>
    <message>
        <source>unknown report format %1 (the type follows the ending: .txt, .xml, .qel, .xml.qel)</source>
        <translation>不明なレポート形式 %1 (種類は拡張子で決まります: .txt、.xml、.qel、.xml.qel)</translation>
    </message>
    <message>
        <source>unknown report type: %1 (the type follows the ending: .txt, .xml, .qel, .xml.qel)</source>
        <translation>不明なレポートの種類: %1 (種類は拡張子で決まります: .txt、.xml、.qel、.xml.qel)</translation>
    </message>
    <message>
        <source>params needs get or put (see --help)</source>
        <translation>params には get か put が必要です (--help を参照)</translation>
    </message>
    <message>
        <source>params get writes a file, not standard output</source>
        <translation>params get はファイルに書き込みます。標準出力には書き込みません</translation>
    </message>
    <message>
        <source>params put needs the parameter FILE</source>
        <translation>params put にはパラメーターファイル FILE が必要です</translation>
    </message>
    <message>
        <source>firmware needs the firmware FILE</source>
        <translation>firmware にはファームウェアファイル FILE が必要です</translation>
    </message>
    <message>
        <source>%1; the printer was not touched</source>
        <translation>%1。プリンターには何もしていません</translation>
    </message>
    <message>
        <source>no VX-41 printer named %1 (installed: %2)</source>
        <translation>%1 という名前の VX-41 プリンターはありません (インストール済み: %2)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>params put would overwrite the system parameters (the whole stored configuration) of printer %1 with the %2 bytes of %3 and reset it; add --yes to go ahead</source>
        <translation>params put はプリンター %1 のシステムパラメーター (保存されている設定のすべて) を %3 の %2 バイトで上書きし、リセットします。実行するには --yes を付けてください</translation>
    </message>
    <message>
        <source>firmware: installed; the printer reports %1</source>
        <translation>ファームウェア: インストールしました。プリンターのバージョンは %1 です</translation>
    </message>
    <message>
        <source>the firmware installation failed: %1</source>
        <translation>ファームウェアのインストールに失敗しました: %1</translation>
    </message>
    <message>
        <source>the printer&apos;s firmware is not compatible with this program; install new firmware with: mendora-cli firmware FILE</source>
        <translation>プリンターのファームウェアはこのプログラムに対応していません。新しいファームウェアをインストールしてください: mendora-cli firmware FILE</translation>
    </message>
    <message>
        <source>the system report could not be fetched from %1</source>
        <translation>%1 からシステムレポートを取得できませんでした</translation>
    </message>
    <message>
        <source>the printer gave an empty report</source>
        <translation>プリンターのレポートが空でした</translation>
    </message>
    <message>
        <source>warning: the report holds no machine event history (reading it failed on every attempt)</source>
        <translation>警告: レポートにマシンイベント履歴がありません (読み取りはすべて失敗しました)</translation>
    </message>
    <message>
        <source>warning: the report saved to %1 holds no machine event history (reading it failed on every attempt)</source>
        <translation>警告: %1 に保存したレポートにマシンイベント履歴がありません (読み取りはすべて失敗しました)</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>書き込みエラー</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: 通常のファイルではありません</translation>
    </message>
    <message>
        <source>%1 did not take the parameters of %2 (read back, its store does not hold them)</source>
        <translation>%1 は %2 のパラメーターを受け付けませんでした (読み戻すと、パラメーター領域に書き込まれていません)</translation>
    </message>
    <message>
        <source>%1 did not confirm the parameters of %2, and they could not be read back: whether they were applied is unknown (check with: mendora-cli params get)</source>
        <translation>%1 は %2 のパラメーターを確認せず、読み戻しもできませんでした: 書き込まれたかどうかは不明です (確認: mendora-cli params get)</translation>
    </message>
    <message>
        <source>the parameters of %1 were not sent to %2</source>
        <translation>%1 のパラメーターは %2 に送られませんでした</translation>
    </message>
    <message>
        <source>show needs the report FILE</source>
        <translation>show にはレポートファイル FILE が必要です</translation>
    </message>
    <message>
        <source>diff needs two report files, A and B</source>
        <translation>diff には二つのレポートファイル A と B が必要です</translation>
    </message>
    <message>
        <source>diff writes to standard output</source>
        <translation>diff は標準出力に書き込みます</translation>
    </message>
    <message>
        <source>--force is for diff</source>
        <translation>--force は diff 用です</translation>
    </message>
    <message>
        <source>--json is for printers, status, show and diff</source>
        <translation>--json は printers、status、show、diff 用です</translation>
    </message>
</context>
<context>
    <name>mendora::CliDialogs</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>%1: %2 is outside %3..%4</source>
        <translation>%1: %2 は %3..%4 の範囲外です</translation>
    </message>
</context>
<context>
    <name>mendora::CliHelp</name>
    <message>
        <source>list the VX-41 printers and their probe status</source>
        <translation>VX-41 プリンターと確認した状態の一覧</translation>
    </message>
    <message>
        <source>one read-only status snapshot (changes nothing on the printer);
while the window holds the printer, the window&apos;s latest</source>
        <translation>状態を一度だけ読み取ります (プリンターは何も変わりません)。
ウィンドウがプリンターを使用中なら、ウィンドウの最新の状態</translation>
    </message>
    <message>
        <source>connect, get the system report and save it; the type
follows FILE&apos;s ending: .txt, .xml, .qel, .xml.qel;
FILE - writes to standard output (see --format)</source>
        <translation>接続してシステムレポートを取得し、保存します。種類は
FILE の拡張子で決まります: .txt、.xml、.qel、.xml.qel。
FILE が - なら標準出力に書き込みます (--format を参照)</translation>
    </message>
    <message>
        <source>check FILE, connect and install it (.rfw)</source>
        <translation>FILE を確認し、接続してインストールします (.rfw)</translation>
    </message>
    <message>
        <source>connect and save the system parameter block; without
--output into VX41_SERIAL_YYYYMMDD_HHMM here</source>
        <translation>接続してシステムパラメーターを保存します。--output が
なければこのフォルダーの VX41_SERIAL_YYYYMMDD_HHMM に</translation>
    </message>
    <message>
        <source>connect, load FILE into the printer&apos;s parameter store
(1 to 131072 bytes), write its serial back, reset it</source>
        <translation>接続して FILE をプリンターのパラメーター領域に書き込み
(1〜131072 バイト)、シリアル番号を戻してリセットします</translation>
    </message>
    <message>
        <source>this text, or one command&apos;s options</source>
        <translation>この説明、またはコマンドごとのオプション</translation>
    </message>
    <message>
        <source>the printer to connect (default: the first listed)</source>
        <translation>接続するプリンター (既定: 一覧の最初)</translation>
    </message>
    <message>
        <source>the report file, or - for standard output; params get: the file</source>
        <translation>レポートファイル、- なら標準出力。params get: 保存先ファイル</translation>
    </message>
    <message>
        <source>status: every listed printer, one after the other</source>
        <translation>status: 一覧のすべてのプリンターを順に</translation>
    </message>
    <message>
        <source>printers: only the names (no probe, no lock, no log)</source>
        <translation>printers: 名前だけ (確認もロックもログもなし)</translation>
    </message>
    <message>
        <source>agree to overwrite the printer&apos;s parameters (params put)</source>
        <translation>プリンターのパラメーターの上書きに同意します (params put)</translation>
    </message>
    <message>
        <source>only errors (no progress, no &quot;saved&quot; line)</source>
        <translation>エラーだけ (進行状況も「保存しました」の行もなし)</translation>
    </message>
    <message>
        <source>also the operation log&apos;s lines, on standard error</source>
        <translation>操作ログの行も標準エラー出力に</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>この説明</translation>
    </message>
    <message>
        <source>the program&apos;s version</source>
        <translation>プログラムのバージョン</translation>
    </message>
    <message>
        <source>success; for status: the printer is ready</source>
        <translation>成功。status: プリンターは準備完了</translation>
    </message>
    <message>
        <source>no printer installed or none answers; for status: the printer is off-line</source>
        <translation>プリンターがないか応答しない。status: プリンターはオフライン</translation>
    </message>
    <message>
        <source>already running (the Mendora window or another mendora-cli run)</source>
        <translation>実行中 (Mendora のウィンドウか別の mendora-cli)</translation>
    </message>
    <message>
        <source>status: the printer answers but is not ready (busy, printing, no media, asleep)</source>
        <translation>status: プリンターは応答するが準備ができていない (動作中、印刷中、メディアなし、スリープ)</translation>
    </message>
    <message>
        <source>status: the printer is in its firmware update mode</source>
        <translation>status: プリンターはファームウェア更新モード</translation>
    </message>
    <message>
        <source>report: saved, but without the machine event history (a warning says so)</source>
        <translation>report: 保存したがマシンイベント履歴がない (警告が出ます)</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>使い方:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>終了ステータス:</translation>
    </message>
    <message>
        <source>Exit status: see mendora-cli --help</source>
        <translation>終了ステータス: mendora-cli --help を参照</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 には値を指定できません</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
    <message>
        <source>print a saved report (.txt, .xml, .qel, .xml.qel, told by
its content) as text (default), XML, a container (--format)
or JSON (--json); --output FILE converts it, the type
following FILE&apos;s ending</source>
        <translation>保存済みレポート (.txt、.xml、.qel、.xml.qel、内容で判別) を
テキスト (既定)、XML、コンテナー (--format)、JSON (--json) で
表示します。--output FILE で変換し、種類は FILE の
拡張子で決まります</translation>
    </message>
    <message>
        <source>what changed from report A to report B of one printer:
fields old -&gt; new, counters with their difference, then
B&apos;s new events; exit 0 none, 1 some (--json, --force,
-q for the exit status alone)</source>
        <translation>同じプリンターのレポート A から B への変化:
項目の旧 -&gt; 新、カウンターの差、続いて B の新しい
イベント。終了 0 変化なし、1 変化あり (--json、--force、
-q なら終了ステータスだけ)</translation>
    </message>
    <message>
        <source>report --output -, show: txt (default), xml, qel, xml.qel;
status: text (default), json, openmetrics</source>
        <translation>report --output -、show: txt (既定)、xml、qel、xml.qel。
status: text (既定)、json、openmetrics</translation>
    </message>
    <message>
        <source>printers, status, show and diff: one JSON document on standard output</source>
        <translation>printers、status、show、diff: 標準出力に JSON 文書を一つ</translation>
    </message>
    <message>
        <source>diff: compare reports of two printers (serials differ)</source>
        <translation>diff: 二台のプリンターのレポートも比較します (シリアル番号が異なる)</translation>
    </message>
    <message>
        <source>the operation failed on the printer; for status: the printer reports an error;
   for diff: the reports differ</source>
        <translation>プリンターでの操作に失敗。status: プリンターがエラーを報告。
   diff: レポートに違いがある</translation>
    </message>
    <message>
        <source>usage error (unknown option or command, missing argument, unknown report type;
   diff of two printers without --force)</source>
        <translation>使い方の誤り (不明なオプションやコマンド、引数の不足、不明なレポートの種類、
   --force なしの二台のプリンターの diff)</translation>
    </message>
    <message>
        <source>a local file could not be read or written (show, diff: a report refused),
   or standard output not written</source>
        <translation>ローカルファイルの読み書きができない (show、diff: レポートを受け付けない)、
   または標準出力に書き込めない</translation>
    </message>
</context>
<context>
    <name>mendora::FileProblem</name>
    <message>
        <source>%1, %2 could not be read</source>
        <translation>%1, %2 を読み込めませんでした</translation>
    </message>
    <message>
        <source>%1, %2 could not be written</source>
        <translation>%1, %2 に書き込めませんでした</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>フォルダーがありません</translation>
    </message>
    <message>
        <source>a part of the path is not a folder</source>
        <translation>パスの途中にフォルダーでないものがあります</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>the path has too many symbolic links</source>
        <translation>パスのシンボリックリンクが多すぎます</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>ディスクが読み取り専用です</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>ディスククォータの上限に達しています</translation>
    </message>
    <message>
        <source>the file is larger than this system allows</source>
        <translation>ファイルがこのシステムで扱える大きさを超えています</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>入出力エラー</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>the file is in use</source>
        <translation>ファイルが使用中です</translation>
    </message>
    <message>
        <source>file error %1</source>
        <translation>ファイルエラー %1</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
</context>
<context>
    <name>mendora::InstanceLock</name>
    <message>
        <source>an unknown process (lock file %1)</source>
        <translation>不明なプロセス (ロックファイル %1)</translation>
    </message>
    <message>
        <source>the Mendora window (process %1)</source>
        <translation>Mendora のウィンドウ (プロセス %1)</translation>
    </message>
    <message>
        <source>another mendora-cli run (process %1: %2)</source>
        <translation>別の mendora-cli (プロセス %1: %2)</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>プロセス %1 (%2)</translation>
    </message>
    <message>
        <source>the lock file could not be made</source>
        <translation>ロックファイルを作成できませんでした</translation>
    </message>
    <message>
        <source>cannot create the lock in %1: %2</source>
        <translation>%1 にロックを作成できません: %2</translation>
    </message>
</context>
<context>
    <name>mendora::MendoraUsage</name>
    <message>
        <source>usage: mendora [--help | --version] [Qt options such as -platform NAME, -style NAME]
the Mendora service tool&apos;s window; mendora-cli runs its flows without one
</source>
        <translation>使い方: mendora [--help | --version] [Qt のオプション (-platform NAME、-style NAME など)]
Mendora サービスツールのウィンドウです。ウィンドウなしで同じ作業をするには mendora-cli を使います
</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
</context>
<context>
    <name>mendora::SavedReports</name>
    <message>
        <source>show --json writes to standard output</source>
        <translation>show --json は標準出力に書き込みます</translation>
    </message>
    <message>
        <source>--format is for show to standard output; with --output FILE the form follows FILE&apos;s ending</source>
        <translation>--format は標準出力への show 用です。--output FILE では形式は FILE の拡張子で決まります</translation>
    </message>
    <message>
        <source>unknown report format %1 (txt, xml, qel, xml.qel)</source>
        <translation>不明なレポート形式 %1 (txt、xml、qel、xml.qel)</translation>
    </message>
    <message>
        <source>unknown report type: %1 (txt, xml, qel, xml.qel)</source>
        <translation>不明なレポートの種類: %1 (txt、xml、qel、xml.qel)</translation>
    </message>
    <message>
        <source>a container is binary: give --output FILE or redirect standard output</source>
        <translation>コンテナーはバイナリです: --output FILE を指定するか、標準出力をリダイレクトしてください</translation>
    </message>
    <message>
        <source>cannot write %1 (file error %2)</source>
        <translation>%1 に書き込めません (ファイルエラー %2)</translation>
    </message>
    <message>
        <source>saved %1 (%2 bytes)</source>
        <translation>%1 に保存しました (%2 バイト)</translation>
    </message>
    <message>
        <source>%1 and %2 are reports of two printers (serial %3 and %4); --force compares them anyway</source>
        <translation>%1 と %2 は別々のプリンターのレポートです (シリアル番号 %3 と %4)。--force を付けると比較します</translation>
    </message>
    <message>
        <source>%1 %2, report of %3 (printer clock %4)</source>
        <translation>%1 %2、%3 のレポート (プリンターの時計 %4)</translation>
    </message>
    <message>
        <source>new events (%1):</source>
        <translation>新しいイベント (%1 件):</translation>
    </message>
</context>
<context>
    <name>mendora::SupplyGauges</name>
    <message>
        <source>Ink</source>
        <translation>インク</translation>
    </message>
    <message>
        <source>Drain</source>
        <translation>廃インク</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>no cartridge</source>
        <translation>カートリッジなし</translation>
    </message>
    <message>
        <source>%1 of %2 cc left (%3%)</source>
        <translation>残り %1 / %2 cc (%3%)</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>ink</comment>
        <translation>残量わずか</translation>
    </message>
    <message>
        <source>inserted, level not known</source>
        <translation>挿入済み、残量不明</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Drain tank</source>
        <translation>廃インクタンク</translation>
    </message>
    <message>
        <source>inserted</source>
        <translation>挿入済み</translation>
    </message>
    <message>
        <source>not inserted</source>
        <translation>未挿入</translation>
    </message>
    <message>
        <source>full</source>
        <translation>満杯</translation>
    </message>
    <message>
        <source>Drained: %1 cc</source>
        <translation>廃インク量: %1 cc</translation>
    </message>
    <message>
        <source>Levels from the system report of %1</source>
        <translation>%1 の
システム
レポートに
よる残量</translation>
    </message>
    <message>
        <source>Levels: get the system report</source>
        <translation>残量:
システム
レポートを
取得して
ください</translation>
    </message>
</context>
</TS>
