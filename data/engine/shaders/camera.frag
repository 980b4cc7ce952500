#version 100
// The regular look of a camera's picture on the monitor: a slightly washed-out
// tone, scan lines, a slow rolling band, film grain and a dark vignette.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float time;
// The player's brightness: a gamma on the picture; never set (0) leaves it as drawn.
uniform float gamma;

float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

void main() {
    vec3 c = texture2D(u_texture, v_uv).rgb;

    // Cheap monitor: colours lose some saturation and lean cool.
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(luma), c, 0.7) * vec3(0.94, 1.0, 0.97);

    // Scan lines: 360 lines over the picture, whatever its pixel size.
    float line = abs(fract(v_uv.y * 360.0) - 0.5) * 2.0;
    c *= 0.88 + 0.12 * line;

    // A faint brighter band rolls down the picture every 12 seconds.
    float band = 1.0 - smoothstep(0.0, 0.06, abs(fract(v_uv.y - time / 12.0) - 0.5));
    c += band * 0.035;

    // Grain, new every frame (time moves the noise).
    float grain = hash(floor(v_uv * vec2(960.0, 540.0)) + floor(fract(time) * 60.0) * 17.0);
    c += (grain - 0.5) * 0.07;

    // Vignette: corners darken by almost half.
    vec2 d = v_uv - 0.5;
    c *= 1.0 - smoothstep(0.18, 0.72, dot(d, d) * 2.0) * 0.45;

    if (gamma > 0.0) c = pow(max(c, vec3(0.0)), vec3(1.0 / gamma));
    gl_FragColor = vec4(c, 1.0) * v_color;
}
