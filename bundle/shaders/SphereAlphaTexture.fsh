precision mediump float;

uniform sampler2D Sampler;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;

void main() {
    float coverage = texture2D(Sampler, textureCoordinate).a;
    gl_FragColor = vec4(vec3(brightness), coverage);
}
