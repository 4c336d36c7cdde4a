#!/usr/bin/env python3
"""A second opinion on the MIDI files: fretly --export writes one, and mido,
an independent MIDI library, reads it back. The pitches and start times
(in seconds, at 120 beats a minute) must be those of the tab.

Usage: check_with_mido.py FRETLY WORKFILE FOLDER
Exits 77 (skipped) when mido is not installed."""
import os
import subprocess
import sys

try:
    import mido
except ImportError:
    print("skipped: python3-mido is not installed (apt-get install python3-mido)")
    sys.exit(77)

fretly, work_file, folder = sys.argv[1:4]
out = os.path.join(folder, "mido-check.mid")
subprocess.run([fretly, "--export", work_file, out], check=True)

midi = mido.MidiFile(out)
assert midi.type == 1, midi.type
assert len(midi.tracks) == 1, len(midi.tracks)
assert midi.ticks_per_beat == 480, midi.ticks_per_beat

tempos = [m.tempo for m in midi.tracks[0] if m.type == "set_tempo"]
assert tempos == [500000], tempos
programs = [m.program for m in midi.tracks[0] if m.type == "program_change"]
assert programs == [25], programs
names = [m.name for m in midi.tracks[0] if m.type == "track_name"]
assert names == ["mido-check"], names

# A sixteenth is 0.125 s at 120 a minute. Column 0 of the first staff is a
# measure line in the upper strings only, column 4 a full one (no time):
# drop D's open D A D at 0, the low 3 at column 2, the 12 on the high E at
# column 5 (step 4; its second digit takes no time), the 5h7 on the G string
# at steps 6 and 8, and the muted low string at the second staff's start
# (step 12: the first staff's last measure rounded up to two beats).
expected = [
    (0.0, 38), (0.0, 45), (0.0, 50),
    (0.25, 41),
    (0.5, 76),
    (0.75, 60), (1.0, 62),
    (12 * 0.125, 38),
]
seconds = 0.0
onsets = []
for message in midi:  # times in seconds, by the file's tempo
    seconds += message.time
    if message.type == "note_on" and message.velocity > 0:
        onsets.append((round(seconds, 6), message.note))
onsets.sort()
if onsets != sorted(expected):
    print("onsets read:    ", onsets)
    print("onsets expected:", sorted(expected))
    sys.exit(1)
print("mido reads", len(onsets), "notes at their places")
