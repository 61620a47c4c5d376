#!/usr/bin/env bash
# What else happens while a print is handed over, under a virtual X screen with a window manager on a 1024x768 screen,
# every key and click pressed with xdotool: keys typed and a click on the print button during a print's wait; the
# watched folder's import during the wait, during its close question (Alt+F4, answered in Qt's own message box) and
# during a question asked after the wait. The tests of it run under this real X screen.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
e2e_run_tests "$1" 'HandOverCups.WhatIsTypedDuringAPrintsWaitArrivesAfterItAndNothingStartsTwice:HandOverCups.TheWatchedFoldersImportWaitsWhileAPrintIsHandedOver' 2
echo "the work during a print waited for real keys, clicks and Alt+F4"
