precision mediump float;

uniform sampler2D Sampler;
uniform lowp vec4 Color;

void main() {
    gl_FragColor = Color * texture2D(Sampler, gl_PointCoord);
}
