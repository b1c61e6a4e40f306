// A grid label: one cell of the label atlas on two triangles of the unit sphere.
attribute vec2 TextureAtlasShift;
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 ModelViewProjectionMatrix;
uniform vec2 TextureAtlasScale;

varying mediump vec2 textureCoordinate;

void main() {
    gl_Position = ModelViewProjectionMatrix * vec4(Position, 1.0);
    textureCoordinate = TextureAtlasShift + TextureCoord * TextureAtlasScale;
}
