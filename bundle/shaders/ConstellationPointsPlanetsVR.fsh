precision mediump float;

uniform sampler2D Sampler;

varying lowp vec4 pointColor;
varying mediump vec2 atlasCell;

void main() {
    // A cell is a quarter of the atlas each way.
    vec4 symbol = texture2D(Sampler, atlasCell + gl_PointCoord * 0.25);
    gl_FragColor = vec4(pointColor.rgb * symbol.rgb, pointColor.a * symbol.a);
}
