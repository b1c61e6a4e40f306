// The stars of the Milky Way cloud. Each is dimmed by the dust between it and the camera, read
// from its own texel of the dust texture that the dust pass wrote this frame; the texel is read
// per fragment, since vertex texture reads are slow on software renderers.
attribute vec3 Position;
attribute float PointSize;
attribute vec4 Color;
attribute vec2 texCoordIn;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float pointSizePreMultiply;

varying lowp vec4 starColor;
varying mediump vec2 dustTexel;

void main() {
    gl_Position = projectionMatrix * modelViewMatrix * vec4(Position, 1.0);
    float size = PointSize * pointSizePreMultiply;
    // Stars smaller than a pixel fade instead of shrinking; very close up the cloud thins out
    // so that nearby planetary systems stand out.
    float faint = clamp(size, 0.0, 1.0) * clamp(UserScale * 4.0, 0.0, 1.0);
    starColor = vec4(Color.rgb, Color.a * faint);
    dustTexel = texCoordIn * 0.5 + 0.5;
    gl_PointSize = max(size, 1.0);
}
