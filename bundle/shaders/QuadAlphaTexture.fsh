// The colour where the texture covers (label texts).
precision mediump float;

uniform sampler2D Sampler;
uniform lowp vec4 Color;

varying mediump vec2 textureCoordinate;

void main() {
    gl_FragColor = vec4(Color.rgb, Color.a * texture2D(Sampler, textureCoordinate).a);
}
