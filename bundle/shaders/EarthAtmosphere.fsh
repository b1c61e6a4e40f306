precision mediump float;

uniform float transparancy;

varying lowp float glow;

void main() {
    gl_FragColor = vec4(0.45, 0.65, 1.0, clamp(4.0 * glow * transparancy, 0.0, 1.0));
}
