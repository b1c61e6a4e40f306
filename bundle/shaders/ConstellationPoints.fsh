precision mediump float;

uniform sampler2D Sampler;

varying lowp vec4 starColor;

void main() {
    gl_FragColor = vec4(starColor.rgb, starColor.a * texture2D(Sampler, gl_PointCoord).a);
}
