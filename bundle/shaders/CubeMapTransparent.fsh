precision mediump float;

uniform samplerCube Sampler;
uniform lowp vec4 Color;

varying mediump vec3 direction;

void main() {
    gl_FragColor = textureCube(Sampler, direction) * Color;
}
