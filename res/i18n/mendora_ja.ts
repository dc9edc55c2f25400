<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
</TS>
