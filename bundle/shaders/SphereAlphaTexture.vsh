// A lit unit sphere whose texture gives only the coverage (clouds, rings seen from above).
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
    // On the unit sphere the position is the normal.
    vec3 normal = normalize(normalMatrix * Position);
    vec3 light = normalize(LightPosition - eye.xyz);
    // A faint night side, so that the unlit half still shows its outline; seen from farther
    // out (a larger scale) it is a little brighter, so that small discs keep their shape.
    float ambient = 0.08 * clamp(log(max(UserScale, 1.0)) + 1.0, 1.0, 3.0);
    brightness = ambient + (1.0 - ambient) * max(dot(normal, light), 0.0);
    textureCoordinate = TextureCoord;
}
