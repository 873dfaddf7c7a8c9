#!/bin/sh
# Lays out a demo installation for `make play`: SETUP.DAT, the question bank, and a few
# made-up players and Owners so that every menu entry has something to show. Existing demo
# data is kept, so that what you play stays; only the question bank is refreshed.
set -e
build=$1
demo=$2
mkdir -p "$demo"
cp "$build/FMQUEST1.DAT" "$demo/FMQUEST1.DAT"
[ -f "$demo/SETUP.DAT" ] && exit 0

printf '\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n' > "$demo/SETUP.DAT"

yesterday=$(date -d yesterday +%m-%d-%Y 2>/dev/null || date +%m-%d-%Y)
# Name 30, Points 7, Score 7, Title 18, OwnerFlag 1, LastPlayed 10, Percent 3, Asked 4,
# PlaysToday 1, Correct 4, Wrong 4, Team 25.
player() {
  printf '%-30.30s%-7.7s%-7.7s%-18.18s%-1.1s%-10.10s%-3.3s%-4.4s%-1.1s%-4.4s%-4.4s%-25.25s' \
    "$1" "$2" "$3" "$4" "$5" "$yesterday" "$6" "$7" 1 "$8" "$9" "${10}"
}
{
  player "Gridiron Gus" 50000 41500 "Owner" Y "83 " 120 100 20 "Lakeside Longhorns"
  player "Sue Ramirez" 30000 24000 "Quarterback" N "80 " 75 60 15 "Harbor City Hawks"
  player "Marvin Toller" 15000 11250 "Second String" N "75 " 40 30 10 "Prairie Dogs"
  player "Dee Watkins" 6000 3600 "Towel Person" N "60 " 20 12 8 "Mill Town Millers"
  player "Coach Pete" 2500 1250 "Water Person" N "50 " 10 5 5 "Backyard Bruisers"
} > "$demo/PLAYERS.DAT"

# Name 30, Points 7, Score 7, Percent 3, Days 3, Since 10, Team 25.
owner() {
  printf '%-30.30s%-7.7s%-7.7s%-3.3s%-3.3s%-10.10s%-25.25s' "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}
{
  owner "Sue Ramirez" 52000 42120 81 12 "11-01-2026" "Harbor City Hawks"
  owner "Gridiron Gus" 50000 41500 83 C "11-13-2026" "Lakeside Longhorns"
} > "$demo/OWNRLIST.DAT"
printf 'K\r\n' > "$demo/RESET.DAT"
echo "Demo installation laid out in $demo/"
