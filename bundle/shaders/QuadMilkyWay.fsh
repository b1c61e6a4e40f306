// Blended with (one, one minus source alpha): the texture is premultiplied, and so is the
// opacity.
precision mediump float;

uniform sampler2D Sampler;
uniform lowp float Opacity;

varying mediump vec2 textureCoordinate;

void main() {
    gl_FragColor = texture2D(Sampler, textureCoordinate) * Opacity;
}
