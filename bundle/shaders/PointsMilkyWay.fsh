precision mediump float;

uniform sampler2D Sampler;

varying lowp vec4 starColor;

void main() {
    gl_FragColor = starColor * texture2D(Sampler, gl_PointCoord);
}
