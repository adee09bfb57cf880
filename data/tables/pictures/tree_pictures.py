#!/usr/bin/env python3
"""Draws the pictures of the operation tree's groups and operations (GroupsMV.Pic, tree_*.png)
with ImageMagick's convert: simple line drawings of tool and workpiece with a short label,
95 x 69 pixels (the 1425 x 1035 twips picture boxes). The PNG files are committed; run this
again after changing a drawing:

    python3 data/tables/pictures/tree_pictures.py
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 95, 69

STEEL = '#b0b8c4'
STEEL_DARK = '#6e7682'
TOOL = '#282830'
INSERT = '#ecc828'
CUTTER = '#3c6ec8'
CHIP = '#dc7828'
ARROW = '#c02020'


def rect(x1, y1, x2, y2, fill=STEEL, stroke=STEEL_DARK):
    return ['-fill', fill, '-stroke', stroke, '-strokewidth', '1',
            '-draw', f'rectangle {x1},{y1} {x2},{y2}']


def poly(points, fill=STEEL, stroke=STEEL_DARK):
    pts = ' '.join(f'{x},{y}' for x, y in points)
    return ['-fill', fill, '-stroke', stroke, '-strokewidth', '1', '-draw', f'polygon {pts}']


def line(x1, y1, x2, y2, color=TOOL, width=1):
    return ['-fill', 'none', '-stroke', color, '-strokewidth', str(width),
            '-draw', f'line {x1},{y1} {x2},{y2}']


def circle(cx, cy, r, fill=CUTTER, stroke=TOOL):
    return ['-fill', fill, '-stroke', stroke, '-strokewidth', '1',
            '-draw', f'circle {cx},{cy} {cx + r},{cy}']


def ellipse(cx, cy, rx, ry, a0=0, a1=360, color=ARROW, fill='none'):
    return ['-fill', fill, '-stroke', color, '-strokewidth', '1.5',
            '-draw', f'ellipse {cx},{cy} {rx},{ry} {a0},{a1}']


def arrow(x1, y1, x2, y2, color=ARROW):
    """A line with a head at (x2, y2)."""
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    hx1 = x2 - 5 * math.cos(a - 0.5)
    hy1 = y2 - 5 * math.sin(a - 0.5)
    hx2 = x2 - 5 * math.cos(a + 0.5)
    hy2 = y2 - 5 * math.sin(a + 0.5)
    return (line(x1, y1, x2, y2, color, 1.5) +
            poly([(x2, y2), (round(hx1, 1), round(hy1, 1)), (round(hx2, 1), round(hy2, 1))],
                 fill=color, stroke=color))


def label(text):
    return ['-stroke', 'none', '-fill', TOOL, '-font', 'Helvetica', '-pointsize', '9',
            '-draw', f"text 3,66 '{text}'"]


def chip(x, y):
    return ['-fill', 'none', '-stroke', CHIP, '-strokewidth', '1.5',
            '-draw', f'arc {x},{y} {x + 8},{y + 8} 180,360']


# ---- milling: a block seen from the side, the cutter above it ------------------------------

def end_mill(x, y_bottom, width=12, height=22, spindle=True):
    """An end mill standing on y_bottom."""
    ops = rect(x, y_bottom - height, x + width, y_bottom, fill=CUTTER, stroke=TOOL)
    for i in range(3):
        yy = y_bottom - height + 4 + i * 6
        ops += line(x, yy + 4, x + width, yy, TOOL)
    if spindle:
        ops += rect(x + width // 2 - 3, y_bottom - height - 8, x + width // 2 + 3,
                    y_bottom - height, fill=TOOL, stroke=TOOL)
    return ops


def block(y=38, x1=8, x2=87):
    return rect(x1, y, x2, 58)


def slot_group():
    return (block() + rect(38, 38, 56, 48, fill='white') + end_mill(40, 48, 14, 20) +
            label('slot, plunge'))


def full_slot():
    return (block() + rect(40, 38, 54, 50, fill='white') + end_mill(41, 50, 12, 22) +
            arrow(62, 30, 84, 30) + label('full slot'))


def t_slot():
    return (block() + poly([(42, 38), (52, 38), (52, 45), (60, 45), (60, 53), (34, 53),
                            (34, 45), (42, 45)], fill='white') +
            rect(44, 20, 50, 47, fill=TOOL, stroke=TOOL) +
            rect(35, 46, 59, 52, fill=CUTTER, stroke=TOOL) + label('T-slot'))


def side_face():
    return (block(42) + rect(8, 42, 30, 50, fill='white') + circle(30, 34, 16) +
            circle(30, 34, 3, fill=TOOL) + arrow(52, 20, 80, 20) + label('side and face'))


def plunge():
    return (block() + rect(40, 38, 54, 50, fill='white') + end_mill(41, 36, 12, 20) +
            arrow(68, 14, 68, 40) + label('plunge'))


def ramping():
    return (block() + poly([(20, 38), (60, 50), (87, 50), (87, 38)], fill='white') +
            end_mill(52, 46, 12, 20) + arrow(16, 26, 46, 36) + label('ramping'))


def helical():
    return (block() + rect(34, 38, 62, 58, fill='white') + end_mill(42, 40, 12, 20) +
            ellipse(48, 36, 22, 5, 0, 300) + label('helical'))


def circular_ext():
    return (rect(8, 50, 87, 58) + rect(30, 30, 62, 50) + end_mill(66, 50, 10, 22) +
            ellipse(46, 27, 26, 6, 200, 340) + label('circular, ext.'))


def chamfer():
    return (poly([(8, 38), (70, 38), (87, 50), (87, 58), (8, 58)]) +
            poly([(64, 14), (80, 14), (80, 30), (72, 40)], fill=CUTTER, stroke=TOOL) +
            rect(69, 4, 75, 14, fill=TOOL, stroke=TOOL) + label('chamfer 45°'))


def thread_mill():
    ops = block() + rect(34, 38, 62, 58, fill='white')
    for i in range(3):
        ops += line(34, 41 + i * 5, 38, 43 + i * 5, TOOL) + line(58, 43 + i * 5, 62, 41 + i * 5)
    ops += rect(44, 16, 50, 44, fill=TOOL, stroke=TOOL) + rect(40, 44, 54, 52, fill=CUTTER,
                                                                 stroke=TOOL)
    return ops + label('thread milling')


def keyway():
    return (circle(47, 44, 14, fill=STEEL, stroke=STEEL_DARK) + rect(43, 30, 51, 37, fill='white') +
            circle(47, 18, 12) + circle(47, 18, 3, fill=TOOL) + label('keyway'))


# ---- turning: a bar held in the chuck on the left ------------------------------------------

def chuck():
    return rect(2, 8, 9, 46, fill=STEEL_DARK, stroke=STEEL_DARK)


def bar(y1=16, y2=38, x2=88):
    return rect(9, y1, x2, y2)


def tool_below(x, y, big=False):
    s = 7 if big else 5
    return (poly([(x, y), (x - s, y + s + 2), (x + s, y + s + 2)], fill=INSERT, stroke=TOOL) +
            rect(x - s, y + s + 2, x + s, y + 15, fill=TOOL, stroke=TOOL))


def ext_group():
    return chuck() + bar() + tool_below(60, 38) + arrow(52, 8, 30, 8) + label('external')


def long_rough():
    return (chuck() + bar() + rect(58, 16, 88, 24, fill='white', stroke='white') +
            line(58, 24, 88, 24, STEEL_DARK) + line(58, 16, 58, 24, STEEL_DARK) +
            tool_below(60, 38, big=True) + chip(64, 30) + arrow(52, 8, 28, 8) +
            label('roughing'))


def long_finish():
    return (chuck() + bar() + line(40, 37, 88, 37, CUTTER, 1) + tool_below(42, 38) +
            arrow(36, 8, 16, 8) + label('finishing'))


def facing():
    return (chuck() + bar(10, 46, 80) + poly([(82, 10), (90, 4), (90, 16)], fill=INSERT,
                                               stroke=TOOL) +
            rect(86, 0, 94, 4, fill=TOOL, stroke=TOOL) + arrow(70, 8, 70, 30) + label('facing'))


def profiling():
    ops = chuck() + poly([(9, 16), (40, 16), (52, 24), (64, 24), (76, 18), (88, 18), (88, 38),
                          (9, 38)])
    return ops + tool_below(64, 38) + arrow(82, 10, 62, 10) + label('profiling')


def bore(y1=22, y2=34):
    return chuck() + bar(10, 46) + rect(40, y1, 88, y2, fill='white')


def boring_bar(x, y):
    return (rect(x, y - 2, 94, y + 3, fill=TOOL, stroke=TOOL) +
            poly([(x, y - 2), (x - 6, y - 5), (x - 3, y + 3)], fill=INSERT, stroke=TOOL))


def int_group():
    return bore() + boring_bar(56, 30) + label('internal')


def bore_rough():
    return bore(20, 36) + boring_bar(50, 32) + chip(40, 24) + arrow(70, 6, 48, 6) + label(
        'boring, rough')


def bore_finish():
    return bore() + boring_bar(46, 31) + line(46, 33, 88, 33, CUTTER) + arrow(70, 6, 48, 6) + \
        label('boring, finish')


def groove_group():
    return (chuck() + bar() + rect(50, 32, 56, 38, fill='white') +
            rect(50, 40, 56, 56, fill=TOOL, stroke=TOOL) + label('groove, part'))


def grooving():
    return (chuck() + bar() + rect(54, 30, 60, 38, fill='white') +
            rect(54, 38, 60, 56, fill=TOOL, stroke=TOOL) + rect(54, 38, 60, 41, fill=INSERT,
                                                                 stroke=TOOL) +
            arrow(72, 56, 72, 42) + label('grooving'))


def parting():
    return (chuck() + bar() + rect(64, 28, 68, 38, fill='white', stroke='white') +
            rect(64, 28, 68, 56, fill=TOOL, stroke=TOOL) + line(9, 27, 88, 27, ARROW) +
            arrow(78, 56, 78, 40) + label('parting off'))


# ---- drilling: a block, the drill from above -----------------------------------------------

def drill_block():
    return rect(8, 34, 87, 58)


def insert_drill(x, depth):
    return (rect(x, 4, x + 16, 34 + depth - 6, fill=TOOL, stroke=TOOL) +
            rect(x - 1, 34 + depth - 6, x + 6, 34 + depth, fill=INSERT, stroke=TOOL) +
            rect(x + 10, 34 + depth - 6, x + 17, 34 + depth, fill=INSERT, stroke=TOOL))


def twist_drill(x, depth, width=12):
    ops = rect(x, 4, x + width, 34 + depth - 6, fill=TOOL, stroke=TOOL)
    for i in range(4):
        yy = 8 + i * 6
        ops += line(x, yy + 4, x + width, yy, '#8890a0')
    return ops + poly([(x, 34 + depth - 6), (x + width, 34 + depth - 6),
                       (x + width // 2, 34 + depth)], fill=INSERT, stroke=TOOL)


def insert_group():
    return (drill_block() + rect(38, 34, 56, 48, fill='white') + insert_drill(39, 14) +
            label('insert drills'))


def short_hole():
    return (drill_block() + rect(38, 34, 56, 50, fill='white') + insert_drill(39, 16) +
            arrow(70, 10, 70, 30) + label('short hole'))


def enlarging():
    return (drill_block() + rect(44, 34, 50, 58, fill='white') + rect(38, 34, 56, 44, fill='white')
            + insert_drill(39, 10) + label('enlarging'))


def solid_group():
    return drill_block() + rect(40, 34, 54, 48, fill='white') + twist_drill(41, 14) + label(
        'solid drills')


def solid_carbide():
    return (drill_block() + rect(40, 34, 54, 52, fill='white') + twist_drill(41, 18) +
            arrow(70, 10, 70, 30) + label('solid carbide'))


def deep_hole():
    return (rect(8, 20, 87, 60) + rect(44, 20, 52, 60, fill='white') +
            twist_drill(44, 22, 8) + label('deep hole'))


PICTURES = {
    'tree_slot': slot_group, 'tree_fullslot': full_slot, 'tree_tslot': t_slot,
    'tree_sideface': side_face, 'tree_plunge': plunge, 'tree_ramping': ramping,
    'tree_helical': helical, 'tree_circular': circular_ext, 'tree_chamfer': chamfer,
    'tree_threadmill': thread_mill, 'tree_keyway': keyway,
    'tree_external': ext_group, 'tree_longrough': long_rough, 'tree_longfinish': long_finish,
    'tree_facing': facing, 'tree_profiling': profiling, 'tree_internal': int_group,
    'tree_borerough': bore_rough, 'tree_borefinish': bore_finish, 'tree_groovepart': groove_group,
    'tree_grooving': grooving, 'tree_parting': parting,
    'tree_insertdrills': insert_group, 'tree_shorthole': short_hole, 'tree_enlarging': enlarging,
    'tree_soliddrills': solid_group, 'tree_solidcarbide': solid_carbide,
    'tree_deephole': deep_hole,
}


def main():
    for name, draw in PICTURES.items():
        out = os.path.join(HERE, name + '.png')
        cmd = ['convert', '-size', f'{W}x{H}', 'xc:white'] + draw() + ['-strip', out]
        subprocess.run(cmd, check=True)
        print(out)


if __name__ == '__main__':
    main()
