// The flat ring of a ringed planet, lit from the star; u runs from the inner to the outer edge.
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform mat3 normalMatrix;
uniform float UserScale;
uniform vec3 LightPosition;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    vec3 normal = normalize(normalMatrix * vec3(0.0, 0.0, 1.0));
    vec3 light = normalize(LightPosition - eye.xyz);
    // A thin ring scatters light to both sides: the lit and the unlit face differ only a little.
    // Its floor rises a little seen from farther out, as the planet's does.
    float ambient = 0.35 * clamp(log(max(UserScale, 1.0)) + 1.0, 1.0, 2.0);
    brightness = ambient + (1.0 - ambient) * abs(dot(normal, light));
    textureCoordinate = TextureCoord;
}
