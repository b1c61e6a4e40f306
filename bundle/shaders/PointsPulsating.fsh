precision mediump float;

uniform sampler2D Sampler;

varying lowp vec4 pointColor;

void main() {
    gl_FragColor = vec4(pointColor.rgb, pointColor.a * texture2D(Sampler, gl_PointCoord).a);
}
