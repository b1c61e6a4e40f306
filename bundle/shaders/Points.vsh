// Sprites of a constant pixel size at points of the scene (targets, nearby stars).
attribute vec3 Position;
attribute float PointSize;
attribute vec4 Color;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float pointSizePreMultiply;

varying lowp vec4 pointColor;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    // Points right in front of the camera fade instead of popping at the near plane.
    float fromCamera = UserScale - eye.z;
    pointColor = vec4(Color.rgb, Color.a * clamp(fromCamera / (0.4 * UserScale) - 0.5, 0.0, 1.0));
    gl_PointSize = PointSize * pointSizePreMultiply;
}
