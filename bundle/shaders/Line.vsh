// A line in the scene (an asteroid's orbit).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;

varying lowp float fade;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    fade = clamp(-eye.z / (0.3 * UserScale), 0.0, 1.0);
}
