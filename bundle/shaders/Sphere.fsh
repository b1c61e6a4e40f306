precision mediump float;

uniform sampler2D Sampler;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;

void main() {
    vec4 colour = texture2D(Sampler, textureCoordinate);
    gl_FragColor = vec4(colour.rgb * brightness, colour.a);
}
