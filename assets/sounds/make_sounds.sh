#!/usr/bin/env bash
# Synthesises every sound of the game with sox (voices with espeak-ng) and writes
# them as OGG: the interface sounds to data/src/sounds/, the map sounds to the
# sounds/ folder of each map. Loudness: every file is peak-normalised to a fixed
# level at or below the button click (-2 dBFS peak), ambient loops far below it;
# long or dense sounds sit lower so that none has more energy than the click.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
R=44100
UI="$ROOT/data/src/sounds"
RT="$ROOT/data/src/maps/russian_town/sounds"
CH="$ROOT/data/src/maps/cottage_in_hills/sounds"
mkdir -p "$UI" "$RT/amb" "$RT/rt" "$CH/amb" "$CH/ch"

s() { sox -V1 -R "$@"; }
# silence of $2 seconds into $1
quiet() { s -n -r $R -c 1 "$1" trim 0 "$2"; }
WRITTEN="$T/written.txt"
: > "$WRITTEN"
# install $1 as $2 unless $2 already holds the same audio: the encoder stamps each
# stream with a random serial number, so comparing bytes would rewrite every file
place() {
  echo "$2" >> "$WRITTEN"
  if [ -f "$2" ] && [ "$(sox "$1" -t raw - | md5sum)" = "$(sox "$2" -t raw - | md5sum)" ]; then
    return
  fi
  cp "$1" "$2"
}
# peak-normalise $1 to $2 dBFS and encode to OGG $3
out() { s "$1" -r $R -C 4 "$T/enc.ogg" gain -n "$2"; place "$T/enc.ogg" "$3"; }
# the same ambient loop in a second map
share() { place "$1" "$2"; }
# seamless loop: the last $3 seconds of $1 are cross-faded into its head; result $2
loop() {
  local len; len=$(sox --i -D "$1")
  local body; body=$(echo "$len - $3" | bc -l)
  s "$1" "$T/l_a.wav" trim 0 "$body"
  s "$1" "$T/l_t.wav" trim "$body" "$3" fade t 0 "$3" "$3"
  s "$T/l_a.wav" "$T/l_h.wav" trim 0 "$3" fade t "$3"
  s "$T/l_a.wav" "$T/l_b.wav" trim "$3"
  s -m "$T/l_h.wav" "$T/l_t.wav" "$T/l_x.wav"
  s "$T/l_x.wav" "$T/l_b.wav" "$2"
}
# a voice line: espeak-ng voice $1, speed $2, pitch $3, text $4 -> $5 at the working rate
voice() { espeak-ng -v "$1" -s "$2" -p "$3" -w "$T/v_raw.wav" "$4"; s "$T/v_raw.wav" -r $R -c 1 "$5"; }

# ------------------------------------------------------------------ interface
s -n -r $R -c 1 "$T/click_a.wav" synth 0.035 sine 2400-900 fade 0.001 0.035 0.03
s -n -r $R -c 1 "$T/click_b.wav" synth 0.012 whitenoise highpass 3000 fade 0 0.012 0.01
s -n -r $R -c 1 "$T/click_c.wav" synth 0.045 sine 320-180 fade 0.001 0.045 0.035
s -m "$T/click_a.wav" "$T/click_b.wav" "$T/click_c.wav" "$T/click.wav"
out "$T/click.wav" -2 "$UI/btn_click.ogg"

i=1
for spec in "0.22 2600 1900 900" "0.30 3400 2200 1300" "0.18 1800 1400 700" "0.40 3000 2600 500"; do
  set -- $spec
  s -n -r $R -c 1 "$T/b_n.wav" synth "$1" whitenoise band "$2" "$3" tremolo 31 90 fade 0.005 "$1" 0.08
  s -n -r $R -c 1 "$T/b_t.wav" synth "$1" square "$4" vol 0.25 fade 0.005 "$1" 0.1
  s -m "$T/b_n.wav" "$T/b_t.wav" "$T/blip.wav" overdrive 8
  out "$T/blip.wav" -9 "$UI/blip$i.ogg"
  i=$((i + 1))
done

# warning_hum: the low hum of a shift going wrong, a seamless 4-second loop for the Ambient bus
s -n -r $R -c 1 "$T/wh_a.wav" synth 4.5 sine 55 tremolo 0.5 30
s -n -r $R -c 1 "$T/wh_b.wav" synth 4.5 sine 110 vol 0.35 tremolo 0.25 60
s -n -r $R -c 1 "$T/wh_c.wav" synth 4.5 brownnoise lowpass 160 vol 0.3
s -m "$T/wh_a.wav" "$T/wh_b.wav" "$T/wh_c.wav" "$T/wh_m.wav"
loop "$T/wh_m.wav" "$T/wh.wav" 0.5
out "$T/wh.wav" -14 "$UI/warning_hum.ogg"

# death: a torn shriek of static over a falling howl
s -n -r $R -c 1 "$T/d_a.wav" synth 1.8 sawtooth 900-140 overdrive 20 fade 0.01 1.8 0.9
s -n -r $R -c 1 "$T/d_b.wav" synth 1.8 whitenoise band 2000 1500 tremolo 17 80 fade 0 1.8 1.2
s -n -r $R -c 1 "$T/d_c.wav" synth 1.8 sine 55 fade 0 1.8 1.5
s -m "$T/d_a.wav" "$T/d_b.wav" "$T/d_c.wav" "$T/death.wav" reverb 40 50 80
out "$T/death.wav" -10 "$UI/death.ogg"

# death_after: one deep hit and a long cold tail
s -n -r $R -c 1 "$T/da_a.wav" synth 4 sine 48-36 fade 0.005 4 3.6
s -n -r $R -c 1 "$T/da_b.wav" synth 4 brownnoise lowpass 300 fade 0.005 4 3.8
s -m "$T/da_a.wav" "$T/da_b.wav" "$T/da.wav" reverb 70 50 100 pad 0 1
out "$T/da.wav" -8 "$UI/death_after.ogg"

# menu music: slow minor pads that never quite resolve, a far wind, sparse bell notes
chord() { # $1 file, $2 seconds, rest: frequencies
  local f="$1" len="$2"; shift 2
  local parts=() k=0
  for hz in "$@"; do
    s -n -r $R "$T/n$k.wav" synth "$len" sine "$hz" sine "$(echo "$hz * 2.003" | bc -l)" remix 1,2 tremolo 0.$((k + 2)) 20 fade t 3 "$len" 4
    parts+=("$T/n$k.wav"); k=$((k + 1))
  done
  s -m "${parts[@]}" "$f"
}
chord "$T/c1.wav" 12 110 130.81 164.81       # A minor
chord "$T/c2.wav" 12 87.31 130.81 174.61     # F
chord "$T/c3.wav" 12 73.42 110 146.83 174.61 # D minor 6
chord "$T/c4.wav" 12 82.41 123.47 155.56     # E, with its raised third left hanging
chord "$T/c5.wav" 12 110 130.81 155.56       # A minor with a flattened fifth
chord "$T/c6.wav" 12 82.41 123.47 164.81     # E sus
# overlap the chords by 3 s each so the pads breathe into one another
s "$T/c1.wav" "$T/p1.wav" pad 0 63
s "$T/c2.wav" "$T/p2.wav" pad 9 54
s "$T/c3.wav" "$T/p3.wav" pad 18 45
s "$T/c4.wav" "$T/p4.wav" pad 27 36
s "$T/c5.wav" "$T/p5.wav" pad 36 27
s "$T/c6.wav" "$T/p6.wav" pad 45 18
s "$T/c1.wav" "$T/p7.wav" pad 54 9
s "$T/c4.wav" "$T/p8.wav" pad 63 0
s -n -r $R -c 1 "$T/mwind.wav" synth 75 pinknoise lowpass 700 tremolo 0.07 70 vol 0.18
bell() { s -n -r $R -c 1 "$T/bell_$1.wav" synth 3 pluck "$2" fade 0 3 2.8 vol 0.5 pad "$3" "$(echo "72 - $3" | bc -l)"; }
bell 1 659.25 5; bell 2 622.25 17.5; bell 3 523.25 31; bell 4 493.88 44; bell 5 622.25 58.5
s -m "$T/p1.wav" "$T/p2.wav" "$T/p3.wav" "$T/p4.wav" "$T/p5.wav" "$T/p6.wav" "$T/p7.wav" "$T/p8.wav" "$T/mpads.wav"
s -m "$T/mpads.wav" "$T/mwind.wav" "$T/bell_1.wav" "$T/bell_2.wav" "$T/bell_3.wav" "$T/bell_4.wav" "$T/bell_5.wav" "$T/mraw.wav" trim 0 75 reverb 60 50 100 lowpass 3500
loop "$T/mraw.wav" "$T/menu.wav" 6
out "$T/menu.wav" -9 "$UI/menu_music.ogg"

# ------------------------------------------------------------------ ambient loops
s -n -r $R -c 1 "$T/w1.wav" synth 34 brownnoise lowpass 600 tremolo 0.11 60
s -n -r $R -c 1 "$T/w2.wav" synth 34 pinknoise band 900 500 tremolo 0.06 85 vol 0.35
s -m "$T/w1.wav" "$T/w2.wav" "$T/wind_raw.wav"
loop "$T/wind_raw.wav" "$T/wind.wav" 4
out "$T/wind.wav" -12 "$RT/amb/wind.ogg"; share "$RT/amb/wind.ogg" "$CH/amb/wind.ogg"

bark() { # $1 out, $2 start Hz
  s -n -r $R -c 1 "$T/bk1.wav" synth 0.16 sawtooth "$2"-"$(( $2 * 6 / 10 ))" band 1000 700 overdrive 10 fade 0.005 0.16 0.08
  s -n -r $R -c 1 "$T/bk2.wav" synth 0.16 whitenoise band 1500 800 vol 0.3 fade 0.005 0.16 0.1
  s -m "$T/bk1.wav" "$T/bk2.wav" "$1"
}
bark "$T/bark.wav" 520; bark "$T/bark2.wav" 470
s "$T/bark.wav" "$T/bark.wav" "$T/bark2.wav" "$T/barks.wav" pad 0 0.2
s "$T/barks.wav" "$T/dog_a.wav" pad 3 0
s "$T/bark2.wav" "$T/bark.wav" "$T/dog_b.wav" pad 14 0
s "$T/barks.wav" "$T/dog_c.wav" pad 21 0
quiet "$T/dog_len.wav" 30
s -m "$T/dog_len.wav" "$T/dog_a.wav" "$T/dog_b.wav" "$T/dog_c.wav" "$T/dog_raw.wav" lowpass 1400 reverb 80 60 100 trim 0 30
s -n -r $R -c 1 "$T/dog_air.wav" synth 30 brownnoise lowpass 300 vol 0.08
s -m "$T/dog_raw.wav" "$T/dog_air.wav" "$T/dog_mix.wav"
loop "$T/dog_mix.wav" "$T/dog.wav" 3
out "$T/dog.wav" -16 "$RT/amb/dog.ogg"; share "$RT/amb/dog.ogg" "$CH/amb/dog.ogg"

s -n -r $R -c 1 "$T/cr1.wav" synth 24 sine 4300 tremolo 28 100 tremolo 1.1 100
s -n -r $R -c 1 "$T/cr2.wav" synth 24 sine 4700 tremolo 34 100 tremolo 0.7 100 vol 0.6
s -n -r $R -c 1 "$T/cr3.wav" synth 24 sine 3900 tremolo 22 100 tremolo 0.45 100 vol 0.4
s -n -r $R -c 1 "$T/cr4.wav" synth 24 pinknoise lowpass 900 vol 0.15
s -m "$T/cr1.wav" "$T/cr2.wav" "$T/cr3.wav" "$T/cr4.wav" "$T/cr_raw.wav" reverb 30
loop "$T/cr_raw.wav" "$T/crickets.wav" 3
out "$T/crickets.wav" -15 "$RT/amb/crickets.ogg"; share "$RT/amb/crickets.ogg" "$CH/amb/crickets.ogg"

s -n -r $R -c 1 "$T/r1.wav" synth 30 whitenoise band 2600 2200 tremolo 9 35
s -n -r $R -c 1 "$T/r2.wav" synth 30 pinknoise lowpass 1200 vol 0.6
s -n -r $R -c 1 "$T/r3.wav" synth 30 brownnoise lowpass 180 tremolo 0.2 40 vol 0.5
s -m "$T/r1.wav" "$T/r2.wav" "$T/r3.wav" "$T/rain_raw.wav"
loop "$T/rain_raw.wav" "$T/rain.wav" 3
out "$T/rain.wav" -13 "$RT/amb/rain_roof.ogg"; share "$RT/amb/rain_roof.ogg" "$CH/amb/rain_roof.ogg"

s -n -r $R -c 1 "$T/f1.wav" synth 20 sine 50 vol 0.7
s -n -r $R -c 1 "$T/f2.wav" synth 20 sine 100 tremolo 0.3 20 vol 0.35
s -n -r $R -c 1 "$T/f3.wav" synth 20 sine 150 vol 0.15
s -n -r $R -c 1 "$T/f4.wav" synth 20 brownnoise lowpass 400 vol 0.2
s -m "$T/f1.wav" "$T/f2.wav" "$T/f3.wav" "$T/f4.wav" "$T/fr_raw.wav"
loop "$T/fr_raw.wav" "$T/fridge.wav" 2
out "$T/fridge.wav" -14 "$CH/amb/fridge.ogg"

# ------------------------------------------------------------------ sound anomalies
knock() { # $1 out, $2 pitch, $3 room
  s -n -r $R -c 1 "$T/k1.wav" synth 0.14 sine "$2"-"$(( $2 / 2 ))" fade 0.001 0.14 0.12
  s -n -r $R -c 1 "$T/k2.wav" synth 0.05 brownnoise lowpass 900 fade 0.001 0.05 0.04
  s -m "$T/k1.wav" "$T/k2.wav" "$T/k.wav" pad 0 0.38
  s "$T/k.wav" "$T/k.wav" "$T/k.wav" "$T/kk.wav" pad 0.5 0 reverb "$3" 50 60 pad 0 1.5
  out "$T/kk.wav" -6 "$1"
}
knock "$RT/rt/knock.ogg" 140 30
knock "$CH/ch/knock.ogg" 180 50

step() { # $1 out, $2 gain, $3 creak (0/1)
  s -n -r $R -c 1 "$T/st1.wav" synth 0.18 brownnoise lowpass 1400 fade 0.004 0.18 0.14 vol "$2"
  s -n -r $R -c 1 "$T/st2.wav" synth 0.12 whitenoise band 2400 1600 vol 0.25 fade 0.002 0.12 0.1 vol "$2"
  s -m "$T/st1.wav" "$T/st2.wav" "$1"
  if [ "$3" = 1 ]; then
    s -n -r $R -c 1 "$T/cr.wav" synth 0.45 sawtooth 190-150 band 700 400 tremolo 38 80 vol 0.35 fade 0.05 0.45 0.2
    s "$1" "$T/st_t.wav" pad 0 0.3; s -m "$T/st_t.wav" "$T/cr.wav" "$T/st_c.wav"; mv "$T/st_c.wav" "$1"
  fi
}
steps() { # $1 out, $2 creak
  local parts=() k=0
  for g in 0.35 0.5 0.7 0.85 1.0 0.9 0.7 0.5 0.3; do
    step "$T/s$k.wav" "$g" "$2"; s "$T/s$k.wav" "$T/sp$k.wav" pad 0 0.55; parts+=("$T/sp$k.wav"); k=$((k + 1))
  done
  s "${parts[@]}" "$T/steps.wav" reverb 25 pad 0.3 1
  out "$T/steps.wav" -7 "$1"
}
steps "$RT/rt/steps.ogg" 0
steps "$CH/ch/steps.ogg" 1

# russian_town radio: a numbers voice under crackling shortwave static, seamless
voice ru 95 30 "внимание. семь. четыре. девять. один. семь. четыре. девять. один. повторяю." "$T/numbers.wav"
s "$T/numbers.wav" "$T/num_p.wav" highpass 400 lowpass 2800 overdrive 6 pad 1 3
nlen=$(sox --i -D "$T/num_p.wav")
s -n -r $R -c 1 "$T/static.wav" synth "$nlen" pinknoise band 1800 1400 tremolo 6.5 40 vol 0.3
s -n -r $R -c 1 "$T/tone.wav" synth "$nlen" sine 1000 vol 0.04
s -m "$T/num_p.wav" "$T/static.wav" "$T/tone.wav" "$T/radio_raw.wav"
loop "$T/radio_raw.wav" "$T/radio.wav" 1
out "$T/radio.wav" -8 "$RT/rt/radio.ogg"

# cottage radio: an old waltz, warped, through static
melody=(659.25 587.33 523.25 493.88 523.25 440 415.30 440 493.88 392 369.99 329.63)
parts=()
k=0
for hz in "${melody[@]}"; do
  s -n -r $R "$T/m$k.wav" synth 0.9 triangle "$hz" triangle "$(echo "$hz * 0.99" | bc -l)" remix 1,2 tremolo 5 30 fade 0.02 0.9 0.3
  parts+=("$T/m$k.wav"); k=$((k + 1))
done
s "${parts[@]}" "$T/waltz.wav" highpass 350 lowpass 2500 overdrive 4 reverb 20 speed 0.97
wlen=$(sox --i -D "$T/waltz.wav")
s -n -r $R -c 1 "$T/wstatic.wav" synth "$wlen" pinknoise band 2000 1500 tremolo 0.5 50 vol 0.35
s -m "$T/waltz.wav" "$T/wstatic.wav" "$T/kradio_raw.wav"
loop "$T/kradio_raw.wav" "$T/kradio.wav" 1
out "$T/kradio.wav" -11 "$CH/ch/radio.ogg"

# whisper: a voice right at the microphone, pausing, looping
voice ru+whisper 110 40 "я тебя вижу.  я здесь. ... открой.  я уже рядом." "$T/wh.wav"
s "$T/wh.wav" "$T/wh_p.wav" highpass 300 reverb 20 pad 0.5 2.5
wl=$(sox --i -D "$T/wh_p.wav")
s -n -r $R -c 1 "$T/wh_air.wav" synth "$wl" brownnoise lowpass 300 vol 0.05
s -m "$T/wh_p.wav" "$T/wh_air.wav" "$T/wh_raw.wav"
loop "$T/wh_raw.wav" "$T/whisper.wav" 1
out "$T/whisper.wav" -7 "$RT/rt/whisper.ogg"

# whistle: a slow tune that goes wrong at the end, outdoors
tune=(783.99 659.25 698.46 587.33 523.25 554.37 466.16)
parts=()
k=0
for hz in "${tune[@]}"; do
  s -n -r $R -c 1 "$T/t$k.wav" synth 0.7 sine "$hz"-"$(echo "$hz * 0.985" | bc -l)" tremolo 6 15 fade 0.06 0.7 0.2 pad 0 0.15
  parts+=("$T/t$k.wav"); k=$((k + 1))
done
s "${parts[@]}" "$T/whistle_a.wav" reverb 60 50 90 pad 0.5 2
loop "$T/whistle_a.wav" "$T/whistle.wav" 1
out "$T/whistle.wav" -11 "$CH/ch/whistle.ogg"

# far voice: a long wordless call across the valley, once
voice en+m3 80 25 "heeeeey. heeeey." "$T/call.wav"
s "$T/call.wav" "$T/call_f.wav" lowpass 1800 reverb 90 70 100 echo 0.8 0.6 700 0.3 pad 0.5 2
out "$T/call_f.wav" -9 "$CH/ch/voice.ogg"

# a sound dropped from this script must not linger in the maps
for dir in "$RT" "$CH" "$UI"; do
  find "$dir" -name '*.ogg' | while read -r f; do grep -qxF "$f" "$WRITTEN" || rm -f "$f"; done
done
echo "sounds: $(wc -l < "$WRITTEN") files"
