#!/bin/sh
# Prints lumora's options that point every network service it knows at BASE (default: a closed
# loopback port, so that any request fails at once), one word a line; the paths are those the
# loopback weather server answers. Every test and benchmark that runs lumora passes them:
#   lumora ... $(scripts/offline-settings.sh)          (the words hold no spaces)
# Usage: offline-settings.sh [BASE]
base=${1:-http://127.0.0.1:9}
for setting in ForecastURL=/v1/forecast GeocodingURL=/v1/search ReverseGeocodingURL=/reverse \
    WeatherFeedURL=/forecastrss GeoLookupURL=/yql; do
    printf -- '--setting\n%s=%s%s\n' "${setting%%=*}" "$base" "${setting#*=}"
done
