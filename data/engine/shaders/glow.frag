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
// The player's brightness: a gamma on the picture; never set (0) leaves it as drawn.
uniform float gamma;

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

    // Halo: taps on a sunflower spiral fill a disc evenly (each next tap turns by the golden
    // angle and steps outwards); the spiral starts at another angle in every pixel, so the few
    // taps blur into a fine grain instead of ghost copies. Few taps keep software GL fluent.
    float jitter = hash(gl_FragCoord.xy + fract(time) * 97.0);
    const mat2 turn = mat2(-0.73736, 0.67549, -0.67549, -0.73736);
    vec2 dir = vec2(cos(jitter * 6.2832), sin(jitter * 6.2832)) * radius;
    vec3 halo = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        halo += bright(v_uv + dir * px * sqrt((float(i) + 0.5) / 8.0));
        dir = turn * dir;
    }
    halo /= 8.0;

    // Glare: a streak along the rows, fading with distance.
    vec3 streak = vec3(0.0);
    for (int i = 1; i <= 3; ++i) {
        float o = (float(i) - jitter) * (16.0 + 20.0 * pulse);
        float w = 1.0 - float(i) / 4.0;
        streak += (bright(v_uv + vec2(o * px.x, 0.0)) + bright(v_uv - vec2(o * px.x, 0.0))) * w;
    }
    streak /= 3.0;

    vec3 c = texture2D(u_texture, v_uv).rgb;
    c *= 0.85 + 0.3 * pulse;
    c += halo * (1.0 + 1.5 * pulse) * vec3(1.0, 0.95, 0.85);
    c += streak * (0.35 + 0.5 * pulse) * vec3(0.85, 0.9, 1.0);
    if (gamma > 0.0) c = pow(max(c, vec3(0.0)), vec3(1.0 / gamma));
    gl_FragColor = vec4(c, 1.0) * v_color;
}
