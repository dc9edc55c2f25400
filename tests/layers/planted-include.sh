#!/usr/bin/env bash
# A tiny tree: a downward and a same-floor include pass, one upward include is named and fails.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{base,session,log,printer,pages,app}
printf '#pragma once\n' > "$tree/base/Clock.h"
printf '#include "base/Clock.h"\n#include "log/OperationLog.h"\n#include <QString>\n' > "$tree/session/Session.h"
printf '#include "session/Session.h"\n' > "$tree/log/OperationLog.h"
printf '#include "session/Session.h"\n#include "base/Clock.h"\n' > "$tree/pages/Page.cpp"
"$check" "$tree" || { echo "clean tree refused"; exit 1; }

printf '#include "base/Clock.h"\n  #  include "pages/Page.h"\n' > "$tree/printer/Controller.cpp"
if out=$("$check" "$tree"); then echo "upward include passed"; exit 1; fi
grep -q 'printer/Controller.cpp:2: includes pages/Page.h' <<<"$out" || { echo "unexpected: $out"; exit 1; }
echo ok
