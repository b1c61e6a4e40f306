// The cube map's colour, tinted; the colour alone gives the opacity.
precision mediump float;

uniform samplerCube Sampler;
uniform lowp vec4 Color;

varying mediump vec3 direction;

void main() {
    gl_FragColor = vec4(textureCube(Sampler, direction).rgb * Color.rgb, Color.a);
}
