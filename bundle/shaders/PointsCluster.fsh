precision mediump float;

uniform sampler2D Sampler;

varying lowp float brightness;

void main() {
    gl_FragColor = vec4(0.85, 0.9, 1.0, brightness * texture2D(Sampler, gl_PointCoord).a);
}
