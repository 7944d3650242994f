#!/bin/sh
# Writes the small WAV files that tests/reference/recorded_wav_files.inc holds, with sox, the way recorders and
# editors write them: 24- and 32-bit and three channels in the extensible format, 32-bit float with a fact chunk,
# 16-bit stereo, and 16-bit through a pipe (sizes 0x7FFFF000: the writer cannot seek back). The test takes the first
# values of each channel from sox's own decoding (printed here).
set -e
dir=$(mktemp -d)
cd "$dir"
sox -n -r 8000 -b 24 -c 1 pcm24.wav synth 0.01 sine 440 vol 0.5
sox -n -r 8000 -b 32 -e signed-integer -c 1 pcm32.wav synth 0.01 sine 440 vol 0.5
sox -n -r 8000 -b 32 -e floating-point -c 1 float32.wav synth 0.01 sine 440 vol 0.5
sox -n -r 8000 -b 16 -c 2 stereo16.wav synth 0.01 sine 440 sine 1000 vol 0.5
sox -n -r 8000 -b 24 -c 3 three24.wav synth 0.005 sine 440 sine 1000 sine 2000
sox -n -r 8000 -b 16 -t wav - synth 0.01 sine 440 | cat > piped.wav
for f in pcm24 pcm32 float32 stereo16 three24 piped; do
  echo "$f.wav: $(soxi -c $f.wav) channels, $(soxi -s $f.wav) samples"
  sox $f.wav -t f64 - | od -A n -t f8 -N 64
  xxd -i $f.wav
done
rm -r "$dir"
