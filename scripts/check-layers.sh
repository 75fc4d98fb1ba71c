#!/usr/bin/env bash
# Fails on an #include that points against the layers: engine/ includes nothing of services/,
# game/ or app/; services/ nothing of game/ or app/; the game's core (data, shell, stage, ports)
# nothing of online, hud, screens or minigames. Lists each one as file:line: the include.
set -euo pipefail
cd "$(dirname "$0")/.."

found=0
# check <folders> <forbidden include prefix regex> <what the rule is>
check() {
  local dirs=$1 forbidden=$2 rule=$3
  local hits
  # shellcheck disable=SC2086
  hits=$(grep -rnE --include='*.h' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($forbidden)/" $dirs 2>/dev/null || true)
  if [[ -n $hits ]]; then
    echo "$rule:"
    while IFS= read -r hit; do
      local file=${hit%%:*} rest=${hit#*:}
      local line=${rest%%:*} text=${rest#*:}
      echo "  $file:$line: ${text#"${text%%[![:space:]]*}"}"
    done <<<"$hits"
    found=1
  fi
}

check "engine" "services|game|app" "engine/ must not include services/, game/ or app/"
check "services" "game|app" "services/ must not include game/ or app/"
check "game/data game/shell game/stage game/ports" \
  "game/online|game/hud|game/screens|game/minigames" \
  "the core (game/data, shell, stage, ports) must not include game/online, hud, screens or minigames"

if [[ $found -ne 0 ]]; then
  exit 1
fi
echo "Layers: every include points the right way."
