#!/usr/bin/env bash
# A private CUPS server for tests and manual trials: its whole state lives under DIR, it
# listens only on the domain socket DIR/cups.sock, and nothing outside DIR changes. It installs
# nothing (scripts/deps.sh test brings cups and cups-client).
#
#   cups-test-server.sh start DIR [PORT]
#       Starts cupsd on DIR and waits until it answers. With PORT, also adds the queue
#       "Orvane_VX-41" whose make and model is "Orvane VX-41" and whose device is
#       socket://127.0.0.1:PORT. Prints the value for CUPS_SERVER (DIR/cups.sock).
#   cups-test-server.sh add-queue DIR NAME DEVICE-URI [MAKE-AND-MODEL]
#       Adds an enabled raw queue (make and model "Orvane VX-41" unless given).
#   cups-test-server.sh stop DIR
#       Stops the server started on DIR and waits until it is gone.
#
# Extra cupsd.conf lines may be given in CUPS_TEST_EXTRA_CONF (for example a request limit).
# Exit status: 0 done, 2 usage, 3 cupsd or lpadmin missing, 1 any other failure.
set -euo pipefail

die() { echo "cups-test-server: $*" >&2; exit 1; }
usage() { sed -n '2,16p' "$0" >&2; exit 2; }

cupsd_bin=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin_bin=$(command -v lpadmin || echo /usr/sbin/lpadmin)

need_tools() {
    [ -x "$cupsd_bin" ] || { echo "cups-test-server: cupsd is not installed" >&2; exit 3; }
    [ -x "$lpadmin_bin" ] || { echo "cups-test-server: lpadmin is not installed" >&2; exit 3; }
    [ -x /usr/lib/cups/backend/socket ] ||
        { echo "cups-test-server: the CUPS socket backend is not installed" >&2; exit 3; }
}

# Running as root, cupsd refuses "User root": the scheduler's children run as lp, so every
# folder they touch belongs to group lp and is group-writable.
if [ "$(id -u)" -eq 0 ]; then
    run_user=lp
    run_group=lp
else
    run_user=$(id -un)
    run_group=$(id -gn)
fi

write_config() {
    local dir=$1
    mkdir -p "$dir"/{spool/tmp,cache,state/certs,log,ppd,run}
    chgrp -R "$run_group" "$dir"
    chmod 0770 "$dir" "$dir"/{spool,spool/tmp,cache,state,log,ppd,run}
    chmod 0711 "$dir/state/certs"
    cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
WebInterface No
Browsing Off
BrowseLocalProtocols none
DefaultAuthType None
LogLevel warn
MaxLogSize 0
JobRetryLimit 0
PreserveJobHistory Yes
PreserveJobFiles No
${CUPS_TEST_EXTRA_CONF:-}
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Location /jobs>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    # An empty community turns SNMP off: the socket backend would otherwise spend seconds
    # asking a listener that is no SNMP agent for its supply levels before every job.
    echo "Community" >"$dir/snmp.conf"
    cat >"$dir/cups-files.conf" <<EOF
User $run_user
Group $run_group
SystemGroup root
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
EOF
}

# True while process $1 runs. A server whose parent (this script) has ended belongs to init,
# which may take its time to reap it: a zombie counts as gone.
alive() {
    kill -0 "$1" 2>/dev/null || return 1
    [ -r "/proc/$1/stat" ] || return 0
    ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null
}

# Waits up to about ten seconds until the scheduler answers on its socket.
wait_ready() {
    local dir=$1 i
    for i in $(seq 1 200); do
        if CUPS_SERVER="$dir/cups.sock" lpstat -r 2>/dev/null | grep -q "is running"; then return 0; fi
        if ! alive "$(cat "$dir/cupsd.pid" 2>/dev/null || echo 0)"; then
            cat "$dir/log/error_log" >&2 2>/dev/null || true
            die "cupsd ended at start (see $dir/log/error_log)"
        fi
        sleep 0.05
    done
    die "cupsd did not answer on $dir/cups.sock"
}

add_queue() {
    local dir=$1 name=$2 uri=$3 model=${4:-Orvane VX-41}
    local ppd="$dir/ppd/$name.ppd"
    # The smallest PPD that names the model and passes raw data through unchanged.
    cat >"$ppd" <<EOF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VX41.PPD"
*Manufacturer: "Orvane"
*Product: "($model)"
*ModelName: "$model"
*NickName: "$model"
*ShortNickName: "$model"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
    CUPS_SERVER="$dir/cups.sock" "$lpadmin_bin" -p "$name" -E -v "$uri" -P "$ppd" 2>/dev/null ||
        die "lpadmin could not add the queue $name"
}

cmd=${1:-}
case "$cmd" in
start)
    [ $# -ge 2 ] || usage
    need_tools
    dir=$(realpath -m "$2")
    write_config "$dir"
    # cupsd runs in the foreground of its own session, detached from our output, so a caller
    # that waits for this script does not wait for the server.
    setsid "$cupsd_bin" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
        </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    wait_ready "$dir"
    if [ $# -ge 3 ]; then add_queue "$dir" "Orvane_VX-41" "socket://127.0.0.1:$3"; fi
    echo "$dir/cups.sock"
    ;;
add-queue)
    [ $# -ge 4 ] || usage
    need_tools
    add_queue "$(realpath -m "$2")" "$3" "$4" "${5:-Orvane VX-41}"
    ;;
stop)
    [ $# -ge 2 ] || usage
    dir=$(realpath -m "$2")
    pid=$(cat "$dir/cupsd.pid" 2>/dev/null || true)
    [ -n "$pid" ] || exit 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 250); do
        alive "$pid" || { rm -f "$dir/cupsd.pid"; exit 0; }
        sleep 0.02
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
    ;;
*) usage ;;
esac
