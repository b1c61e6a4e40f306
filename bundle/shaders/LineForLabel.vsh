// Plain lines: label leaders and the celestial grid.
attribute vec3 Position;

uniform mat4 modelViewProjectionMatrix;

void main() {
    gl_Position = modelViewProjectionMatrix * vec4(Position, 1.0);
}
