// A line in the scene (an asteroid's orbit).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;

void main() {
    gl_Position = projectionMatrix * modelViewMatrix * vec4(Position, 1.0);
}
