// The Solar System's planets on the sky, each as its cell of the symbol atlas.
attribute vec3 Position;
attribute vec2 textureAtlasCoordinates;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float Redness;
uniform float OpacityPreMultiply;
uniform float pointSizePreMultiply;

varying lowp vec4 pointColor;
varying mediump vec2 atlasCell;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * vec4(2.0 * normalize(eye.xyz), 1.0);
    vec3 colour = mix(vec3(1.0, 1.0, 1.0), vec3(1.0, 0.25, 0.15), Redness);
    pointColor = vec4(colour, OpacityPreMultiply);
    atlasCell = textureAtlasCoordinates;
    gl_PointSize = pointSizePreMultiply;
}
