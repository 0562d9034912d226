#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the panel and the generator scripts in
# tools/ need, only when missing.
set -euo pipefail
packages=(cmake g++ make pkg-config qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
          qttranslations5-l10n fonts-wqy-microhei xvfb xauth x11-utils clang-14 libclang-rt-14-dev lld
          python3-pil python3-fonttools desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
