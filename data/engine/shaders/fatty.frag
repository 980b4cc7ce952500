#version 100
// Malfunction "fatty": the lens has gone soft. The middle of the picture
// swells like a bubble that wobbles and drifts, the rows ripple sideways, and
// red and blue split apart at the edges of the bulge.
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

// Where a picture point is read from: a bulge of the given strength around a wandering centre.
vec2 bulge(vec2 uv, float strength) {
    vec2 centre = vec2(0.5) + vec2(sin(time * 0.9), cos(time * 1.3)) * 0.06;
    vec2 d = uv - centre;
    float r = length(d * vec2(1.0, 0.75));
    float k = 1.0 - strength * (1.0 - smoothstep(0.0, 0.55, r));
    return centre + d * k;
}

vec3 sample_at(vec2 uv) {
    float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
    return texture2D(u_texture, clamp(uv, 0.0, 1.0)).rgb * inside;
}

void main() {
    float strength = 0.38 + 0.14 * sin(time * 1.7) + 0.05 * sin(time * 4.3);
    vec2 uv = v_uv;
    uv.x += 0.006 * sin(uv.y * 28.0 + time * 5.0);
    vec3 c;
    c.r = sample_at(bulge(uv, strength * 1.06)).r;
    c.g = sample_at(bulge(uv, strength)).g;
    c.b = sample_at(bulge(uv, strength * 0.94)).b;
    if (gamma > 0.0) c = pow(max(c, vec3(0.0)), vec3(1.0 / gamma));
    gl_FragColor = vec4(c, 1.0) * v_color;
}
