precision mediump float;

uniform sampler2D Sampler;
uniform sampler2D SamplerDust;

varying lowp vec4 starColor;
varying mediump vec2 dustTexel;

void main() {
    float transmitted = 1.0 - texture2D(SamplerDust, dustTexel).r;
    // The sprite gives the shape only: its premultiplied colour would square the fall-off.
    gl_FragColor = vec4(starColor.rgb, starColor.a * transmitted * texture2D(Sampler, gl_PointCoord).a);
}
