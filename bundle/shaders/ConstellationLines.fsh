precision mediump float;

varying lowp vec4 lineColor;

void main() {
    gl_FragColor = lineColor;
}
