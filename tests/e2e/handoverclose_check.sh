#!/usr/bin/env bash
# A print's close question as its user lives it, under a virtual X screen with a window manager on a 1024x768 screen,
# every key pressed with xdotool: the window closed with Alt+F4 while a long print leaves, and after the wait while it
# still leaves; the question answered in Qt's own message box with its keys (i, n, Alt+I, Alt+N, Escape, Enter),
# with Tab and Enter for "Igen" and Enter for "Nem". The tests of it run under this real X screen.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
e2e_run_tests "$1" 'JobFateCups.ALongHandOverShowsItsProgressAndAnswersACloseAtOnce:HandOverCups.TheCloseQuestionAnswersItsOwnKeysAtOnce:HandOverCups.TheCloseQuestionKeepsItsWord:HandOverCups.ADocumentStillLeavingAfterTheWaitStaysInSightAndACloseAsksFirst' 4
echo "the close questions answered real keys and Alt+F4"
