#!/bin/sh
# CTest starts each test program through this, so that one build can also run on an emulated processor.
exec $PRORES_EMULATOR "$@"
