#!/usr/bin/env bash
# A tiny tree: a downward and a same-floor include pass; an upward include, a page folder
# including another page's and the page frame including a page are each named and fail.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{base,session,log,printer,pages/frame,pages/cutting,pages/motor,app}
printf '#pragma once\n' > "$tree/base/Clock.h"
printf '#include "base/Clock.h"\n#include "log/OperationLog.h"\n#include <QString>\n' > "$tree/session/Session.h"
printf '#include "session/Session.h"\n' > "$tree/log/OperationLog.h"
printf '#include "session/Session.h"\n#include "base/Clock.h"\n' > "$tree/pages/frame/Page.h"
printf '#include "pages/frame/Page.h"\n#include "pages/cutting/CuttingPage.h"\n' > "$tree/pages/cutting/CCuttingDlg.cpp"
printf '#include "pages/frame/Page.h"\n' > "$tree/pages/motor/MotorPage.h"
printf '#include "pages/motor/MotorPage.h"\n#include "pages/cutting/CCuttingDlg.h"\n' > "$tree/pages/PageTable.cpp"
"$check" "$tree" || { echo "clean tree refused"; exit 1; }

printf '#include "base/Clock.h"\n  #  include "pages/frame/Page.h"\n' > "$tree/printer/Controller.cpp"
if out=$("$check" "$tree"); then echo "upward include passed"; exit 1; fi
grep -q 'printer/Controller.cpp:2: includes pages/frame/Page.h' <<<"$out" || { echo "unexpected: $out"; exit 1; }
rm "$tree/printer/Controller.cpp"

printf '#include "pages/frame/Page.h"\n#include "pages/cutting/CuttingPage.h"\n' > "$tree/pages/motor/MotorPage.cpp"
if out=$("$check" "$tree"); then echo "a page including another page passed"; exit 1; fi
grep -q "pages/motor/MotorPage.cpp:2: includes pages/cutting/CuttingPage.h, another page's folder" <<<"$out" ||
  { echo "unexpected: $out"; exit 1; }
rm "$tree/pages/motor/MotorPage.cpp"

printf '#include "pages/motor/MotorPage.h"\n' > "$tree/pages/frame/Wait.cpp"
printf '#include "pages/PageTable.h"\n' > "$tree/pages/motor/CMotorDlg.cpp"
if out=$("$check" "$tree"); then echo "the frame including a page passed"; exit 1; fi
grep -q 'pages/frame/Wait.cpp:1: includes pages/motor/MotorPage.h, a floor above pages/frame/' <<<"$out" ||
  { echo "unexpected: $out"; exit 1; }
grep -q 'pages/motor/CMotorDlg.cpp:1: includes pages/PageTable.h, a floor above pages/motor/' <<<"$out" ||
  { echo "unexpected: $out"; exit 1; }
echo ok
