#!/usr/bin/env bash
# A tiny tree: downward and same-floor includes pass, and so do the simulator's includes of the
# controller ABI; each planted include that its place does not allow is named and fails.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{base,session,log,printer,pages/frame,pages/cutting,pages/motor,app,sim/model,tools}
printf '#pragma once\n' > "$tree/base/Clock.h"
printf '#include "base/Clock.h"\n#include "log/OperationLog.h"\n#include <QString>\n' > "$tree/session/Session.h"
printf '#include "session/Session.h"\n' > "$tree/log/OperationLog.h"
printf '#include "session/Session.h"\n#include <base/Clock.h>\n' > "$tree/pages/frame/Page.h"
printf '#include "pages/frame/Page.h"\n#include "pages/cutting/CuttingPage.h"\n' > "$tree/pages/cutting/CCuttingDlg.cpp"
printf '#include "pages/frame/Page.h"\n' > "$tree/pages/motor/MotorPage.h"
printf '#include "pages/motor/MotorPage.h"\n#include <pages/cutting/CCuttingDlg.h>\n' > "$tree/pages/PageTable.cpp"
printf '#include "printer/ControllerApi.h"\n#include <sys/socket.h>\n#include "sim/model/Motors.h"\n' \
    > "$tree/sim/model/PrinterModel.cpp"
printf '#include "pages/frame/Page.h"\n#include "printer/Controller.h"\n' > "$tree/tools/shots.cpp"
"$check" "$tree" || { echo "clean tree refused"; exit 1; }

# Each row: the file, its text, and what the check must say about it.
planted=(
  'printer/Controller.cpp|#include "base/Clock.h"\n  #  include "pages/frame/Page.h"\n|printer/Controller.cpp:2: includes pages/frame/Page.h, a floor above printer/'
  'base/Clock.cpp|#include <QString>\n#include <pages/frame/Page.h>\n|base/Clock.cpp:2: includes pages/frame/Page.h, a floor above base/'
  'pages/motor/MotorPage.cpp|#include "pages/frame/Page.h"\n#include "pages/cutting/CuttingPage.h"\n|pages/motor/MotorPage.cpp:2: includes pages/cutting/CuttingPage.h, but pages/motor/ and pages/cutting/ never include each other'
  'pages/frame/Wait.cpp|#include "pages/motor/MotorPage.h"\n|pages/frame/Wait.cpp:1: includes pages/motor/MotorPage.h, a floor above pages/frame/'
  'pages/motor/CMotorDlg.cpp|#include <pages/PageTable.h>\n|pages/motor/CMotorDlg.cpp:1: includes pages/PageTable.h, a floor above pages/motor/'
  'sim/model/Jobs.cpp|#include "printer/ControllerApi.h"\n#include "printer/Controller.h"\n|sim/model/Jobs.cpp:2: includes printer/Controller.h, which sim/ does not share with the program'
  'app/Main.cpp|#include <sim/model/PrinterModel.h>\n|app/Main.cpp:1: includes sim/model/PrinterModel.h, but sim/ is apart from the program'
  'app/Shots.cpp|#include "tools/Shots.h"\n|app/Shots.cpp:1: includes tools/Shots.h, a floor above app/'
)
for row in "${planted[@]}"; do
  IFS='|' read -r file text want <<<"$row"
  saved=$(mktemp)
  [ -f "$tree/$file" ] && cp "$tree/$file" "$saved" || : > "$saved"
  printf "$text" > "$tree/$file"
  if out=$("$check" "$tree"); then echo "$file: planted include passed"; exit 1; fi
  grep -qxF "$want" <<<"$out" || { echo "$file: unexpected: $out"; exit 1; }
  cp "$saved" "$tree/$file"; rm -f "$saved"
  [ -s "$tree/$file" ] || rm -f "$tree/$file"
done
"$check" "$tree" || { echo "tree not restored"; exit 1; }
echo ok
