// The texture times the colour; a luminance texture gives brightness and coverage alike.
precision mediump float;

uniform sampler2D Sampler;
uniform lowp vec4 Color;
uniform int LuminanceTexture;

varying mediump vec2 textureCoordinate;

void main() {
    vec4 texel = texture2D(Sampler, textureCoordinate);
    if (LuminanceTexture == 1) texel = vec4(texel.rrr, texel.r);
    gl_FragColor = texel * Color;
}
