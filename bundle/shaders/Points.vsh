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
    gl_Position = projectionMatrix * modelViewMatrix * vec4(Position, 1.0);
    gl_PointSize = max(PointSize * pointSizePreMultiply, 1.0);
    pointColor = Color;
}
