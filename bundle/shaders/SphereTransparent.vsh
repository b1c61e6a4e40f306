// An unlit unit sphere: its texture tinted by a colour.
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 ModelViewMatrix;
uniform mat4 ProjectionMatrix;

varying mediump vec2 textureCoordinate;

void main() {
    gl_Position = ProjectionMatrix * ModelViewMatrix * vec4(Position, 1.0);
    textureCoordinate = TextureCoord;
}
