// Points of one size and colour (spacecraft tracks, the asteroid belt).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float PointSize;

void main() {
    gl_Position = projectionMatrix * modelViewMatrix * vec4(Position, 1.0);
    gl_PointSize = PointSize;
}
