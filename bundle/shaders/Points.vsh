// Trail points: each with its own size and colour, the alpha fading along the trail.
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
    gl_PointSize = max(PointSize * pointSizePreMultiply, 1.0);
    // Points passing right in front of the camera fade instead of covering the view.
    pointColor = vec4(Color.rgb, Color.a * clamp(-eye.z / (0.3 * UserScale), 0.0, 1.0));
}
