#version 100
// Malfunction "glow": the camera's sensor is overloaded. Bright areas bleed a
// soft halo and a horizontal glare streak into their surroundings, and the
// whole picture pulses brighter and dimmer.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_texture_size;
uniform float time;

float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

vec3 bright(vec2 uv) {
    vec3 c = texture2D(u_texture, clamp(uv, 0.0, 1.0)).rgb;
    return max(c - 0.45, 0.0) * 1.8;
}

void main() {
    vec2 px = 1.0 / max(u_texture_size, vec2(1.0));
    float pulse = 0.5 + 0.5 * sin(time * 2.1) * sin(time * 0.63 + 1.3);
    float radius = 10.0 + 22.0 * pulse;  // in picture pixels

    // Halo: taps on a sunflower spiral fill a disc evenly; the spiral turns from pixel to
    // pixel so the few taps blur into a fine grain instead of ghost copies.
    float jitter = hash(gl_FragCoord.xy + fract(time) * 97.0);
    vec3 halo = vec3(0.0);
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * 2.39996 + jitter * 6.2832;
        float r = sqrt((float(i) + 0.5) / 16.0);
        halo += bright(v_uv + vec2(cos(a), sin(a)) * r * radius * px);
    }
    halo /= 16.0;

    // Glare: a streak along the rows, fading with distance.
    vec3 streak = vec3(0.0);
    for (int i = 1; i <= 6; ++i) {
        float o = (float(i) - jitter) * (8.0 + 10.0 * pulse);
        float w = 1.0 - float(i) / 7.0;
        streak += (bright(v_uv + vec2(o * px.x, 0.0)) + bright(v_uv - vec2(o * px.x, 0.0))) * w;
    }
    streak /= 6.0;

    vec3 c = texture2D(u_texture, v_uv).rgb;
    c *= 0.85 + 0.3 * pulse;
    c += halo * (1.0 + 1.5 * pulse) * vec3(1.0, 0.95, 0.85);
    c += streak * (0.35 + 0.5 * pulse) * vec3(0.85, 0.9, 1.0);
    gl_FragColor = vec4(c, 1.0) * v_color;
}
