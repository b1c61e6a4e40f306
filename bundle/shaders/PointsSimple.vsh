// Points of one size and colour (spacecraft tracks, the asteroid belt).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float PointSize;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    // Points passing right in front of the camera shrink away instead of covering the view.
    gl_PointSize = PointSize * clamp(-eye.z / (0.3 * UserScale), 0.0, 1.0);
}
