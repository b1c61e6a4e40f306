// The oblate ringed planet; passes the model-space position on for the rings' shadow.
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform mat3 normalMatrix;
uniform float UserScale;
uniform vec3 LightPosition;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;
varying highp vec3 modelPosition;
varying highp vec3 modelLight;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    vec3 normal = normalize(normalMatrix * vec3(Position.xy, Position.z * 1.09796 * 1.09796));
    vec3 light = normalize(LightPosition - eye.xyz);
    float ambient = 0.08 * clamp(log(max(UserScale, 1.0)) + 1.0, 1.0, 3.0);
    brightness = ambient + (1.0 - ambient) * max(dot(normal, light), 0.0);
    textureCoordinate = TextureCoord;
    modelPosition = Position;
    // The direction to the star in the planet's own frame: the model view is a rotation and a
    // uniform scale, so its transpose turns eye directions back.
    mat3 rotation = mat3(modelViewMatrix[0].xyz, modelViewMatrix[1].xyz, modelViewMatrix[2].xyz);
    modelLight = normalize(light * rotation);
}
