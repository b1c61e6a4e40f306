precision mediump float;

uniform sampler2D Sampler;

varying lowp vec4 pointColor;

void main() {
    gl_FragColor = pointColor * texture2D(Sampler, gl_PointCoord);
}
