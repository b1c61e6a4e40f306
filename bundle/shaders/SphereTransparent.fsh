precision mediump float;

uniform sampler2D Sampler;
uniform lowp vec4 Color;

varying mediump vec2 textureCoordinate;

void main() {
    gl_FragColor = texture2D(Sampler, textureCoordinate) * Color;
}
