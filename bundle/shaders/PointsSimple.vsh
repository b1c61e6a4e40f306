// Points of one size and colour (spacecraft tracks, the asteroid belt).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float PointSize;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    // The camera stands UserScale in front of the view centre: points right in front of it
    // shrink away instead of covering the view.
    float fromCamera = UserScale - eye.z;
    gl_PointSize = PointSize * clamp(fromCamera / (0.3 * UserScale), 0.0, 1.0);
}
