#!/usr/bin/env python3
"""Writes showcase.pcl, beside this file. Positions are in 1/300 inch from the corner of the logical page."""
import math
import struct
from itertools import groupby
from pathlib import Path

WHITE, INK, NAVY, TEAL, AMBER, CORAL, MIST, SLATE = range(8)
PALETTE = [(255, 255, 255), (0, 0, 0), (22, 42, 82), (0, 140, 150), (245, 176, 50), (226, 88, 72), (232, 239, 245),
           (100, 112, 130)]
SERIF, SANS, MONO, LINE_PRINTER = 4101, 4148, 3, 0
LEFT, RIGHT, COLUMN = 100, 2300, 1260
MONTHS = "Apr May Jun Jul Aug Sep".split()
FOOT_PASSENGERS = [21, 30, 44, 58, 62, 37]
VEHICLES = [12, 15, 21, 27, 30, 19]


def pcl(text):
    return text.replace("~", "\x1b").encode("latin-1")


def block(command, data):
    return pcl(f"~{command}{len(data)}W") + data


def palette():
    entries = "".join(f"~*v{r}a{g}b{b}c{index}I" for index, (r, g, b) in enumerate(PALETTE))
    return block("*v", bytes([0, 3, 8, 8, 8, 8])) + pcl(entries)


def rule(x, y, width, height, colour, fill="0P"):
    return pcl(f"~*v{colour}S~*p{x}x{y}Y~*c{width}a{height}b{fill}")


def font(face, size, bold=False, style=0):
    """The size is points for a proportional face and characters an inch for a fixed one."""
    spacing = f"1p{size}v" if face in (SERIF, SANS) else f"0p{size}h{120 / size:.2f}v"
    return pcl(f"~(0N~(s{spacing}{style}s{3 if bold else 0}b{face}T")


def text(x, y, words, colour=INK, leading=0):
    lines = words.split("\n")
    return pcl(f"~*v{colour}S" + "".join(f"~*p{x}x{y + n * leading}Y{line}" for n, line in enumerate(lines)))


def white_text(x, y, words):
    return pcl("~*v1o1T") + text(x, y, words) + pcl("~*v0o0T")


def heading(x, y, words):
    return font(SANS, 13, bold=True) + text(x, y, words, NAVY) + rule(x, y + 22, 1040, 4, TEAL)


def mix(a, b, share):
    share = min(max(share, 0), 1)
    return tuple(p + (q - p) * share for p, q in zip(a, b))


def harbour_pixel(x, y):
    """Dusk over the sound, 1100 x 230 pixels."""
    horizon, sun_x = 168, 850
    mirrored = y if y < horizon else 2 * horizon - y + 3 * math.sin(y * 1.7 + x / 60)
    colour = mix(PALETTE[NAVY], PALETTE[CORAL], (mirrored / horizon) ** 2 * (0.25 + x / 1100))
    distance = math.hypot(x - sun_x, mirrored - 132)
    colour = mix(colour, PALETTE[AMBER], 0.9 - distance / 190)
    colour = mix(colour, (255, 240, 200), 30 - distance)
    for base, height, wave, shade in ((1010, 46, 95, (70, 52, 96)), (650, 30, 130, (44, 46, 88))):
        ridge = horizon - height * math.exp(-(((x - base) / wave) ** 2)) * (1 + 0.12 * math.sin(x / 13))
        colour = mix(colour, shade, min(mirrored - ridge, horizon - ridge))
    if y >= horizon:
        colour = mix(colour, PALETTE[NAVY], 0.35 + (y - horizon) / 120)
    return bytes(round(component) for component in colour)


def delta_row(row, seed):
    """Compression method 3: the bytes that differ from the row above."""
    coded, position = bytearray(), 0
    for differs, places in groupby(range(len(row)), lambda at: row[at] != seed[at]):
        places = list(places)
        for start in places[::8] if differs else ():
            piece, offset = row[start:min(start + 8, places[-1] + 1)], start - position
            coded.append((len(piece) - 1) << 5 | min(offset, 31))
            if offset >= 31:
                coded += b"\xff" * ((offset - 31) // 255) + bytes([(offset - 31) % 255])
            coded += piece
            position = start + len(piece)
    return bytes(coded)


def banner():
    rows = [b"".join(harbour_pixel(x, y) for x in range(1100)) for y in range(230)]
    image = b"".join(block("*b", delta_row(row, seed)) for row, seed in zip(rows, [bytes(3300)] + rows))
    return (pcl(f"~*v{INK}S~*p{LEFT}x120Y~*t150R~*r0f1100s230t1A~*b3M") + image + pcl("~*rC")
            + font(SERIF, 38, bold=True) + white_text(180, 330, "Skerry Sound Ferries")
            + font(SANS, 14) + white_text(186, 420, "Summer season report"))


def plot(x, y, width, height, instructions):
    """HP-GL/2 in a frame of its own, scaled so that a user unit is 1/300 inch."""
    pens = "".join(f"PC{pen},{r},{g},{b};" for pen, (r, g, b) in enumerate(PALETTE))
    return pcl(f"~*p0P~*p{x}x{y}Y~*c0t{width * 2.4:.0f}x{height * 2.4:.0f}Y~%0BIN;{pens}SC0,{width},0,{height};"
               f"SD1,14,2,1,4,8,7,{SANS};{instructions}PU;~%0A~*p1P")


def panel(x, y, width, height, pen):
    """A plotted area keeps its tone on a black-and-white printer, where a coloured rule turns solid black."""
    return plot(x, y, width, height, f"SP{pen};PU0,0;RA{width},{height};")


def label(x, y, origin, words, pen=SLATE):
    return f"SP{pen};PU{x},{y};LO{origin};LB{words}\x03"


def bar_chart():
    marks = "PW0.1;"
    for value in range(0, 61, 20):
        marks += f"SP{SLATE};PU70,{70 + 8 * value};PD1038,{70 + 8 * value};" + label(55, 70 + 8 * value, 8, value)
    for n, (month, people, vehicles) in enumerate(zip(MONTHS, FOOT_PASSENGERS, VEHICLES)):
        x = 100 + 156 * n
        marks += f"SP{TEAL};PU{x},70;RR58,{8 * people};SP{AMBER};PU{x + 62},70;RR58,{8 * vehicles};"
        marks += label(x + 60, 22, 4, month)
    for y, pen, name in ((520, TEAL, "On foot"), (470, AMBER, "By car")):
        marks += f"SP{pen};PU100,{y - 14};RR28,28;" + label(142, y - 12, 1, name, INK)
    return plot(LEFT, 1290, 1040, 600, marks)


def route_chart():
    marks, angle = "", 90
    routes = (("North Holm", 41, NAVY), ("Seal Point", 27, TEAL), ("The Narrows", 20, AMBER), ("Charters", 12, CORAL))
    for n, (name, share, pen) in enumerate(routes):
        marks += f"SP{pen};PU290,300;WG270,{angle:.1f},{-3.6 * share:.1f},1;PU660,{430 - 95 * n};RR40,40;"
        marks += label(725, 438 - 95 * n, 1, f"{name}, {share}%", INK)
        angle -= 3.6 * share
    marks += f"TR0;SP0;PU290,300;WG150,0,360,1;TR1;SD4,20,6,3;" + label(290, 312, 5, "376", NAVY)
    return plot(COLUMN, 1290, 1040, 600, marks + "SD4,8,6,0;" + label(290, 235, 4, "thousand"))


def letter():
    body = ("The longest summer in our timetable was also the busiest.\n"
            "Two boats made 4,212 crossings between April and\n"
            "September, and ~&d3Dall but nine~&d@ left within five minutes of the\n"
            "hour. The café at Seal Point stayed open until the last boat,\n"
            "and the new ramp at North Holm takes a loaded trailer at\n"
            "any state of the tide. Our thanks go to both crews.")
    figures = (("376,000", "passengers", TEAL), ("99.8%", "on time", CORAL), ("4,212", "crossings", NAVY))
    job = heading(LEFT, 700, "From the harbour master") + font(SERIF, 10.5) + text(LEFT, 795, body, leading=56)
    job += heading(COLUMN, 700, "The season in figures")
    for n, (figure, meaning, colour) in enumerate(figures):
        x = COLUMN + 355 * n
        job += panel(x, 765, 330, 320, MIST) + rule(x, 765, 330, 14, colour)
        job += font(SANS, 21, bold=True, style=4) + text(x + 35, 935, figure, colour)
        job += font(SERIF, 11, style=1) + text(x + 38, 1005, meaning, SLATE)
    return job


def ledger():
    def line(*cells):
        return "{:<8}{:>9}{:>9}{:>13}".format(*cells)

    job = heading(LEFT, 2020, "Tickets") + rule(LEFT, 2080, 1040, 70, NAVY)
    job += font(MONO, 12, bold=True) + white_text(LEFT + 30, 2128, line("Month", "On foot", "By car", "Takings"))
    job += font(MONO, 12)
    rows = [*zip(MONTHS, FOOT_PASSENGERS, VEHICLES), ("Season", sum(FOOT_PASSENGERS), sum(VEHICLES))]
    for n, (month, people, vehicles) in enumerate(rows):
        y, total = 2150 + 66 * n, month == "Season"
        job += panel(LEFT, y, 1040, 66, MIST) if n % 2 else b""
        job += rule(LEFT, y, 1040, 3, NAVY) + font(MONO, 12, bold=True) if total else b""
        takings = f"£{4500 * people + 11250 * vehicles:,}"
        job += text(LEFT + 30, y + 46, line(month, f"{people},000", f"{vehicles},000", takings))
    return job


def stencil_font():
    """A downloaded font of one character: an anchor, as 'A'."""
    def inked(x, y):
        ring, bow = math.hypot(x, y - 22), math.hypot(x, y - 92)
        fluke = 96 < y < 124 and abs(abs(x) - 58) < (y - 96) * 0.55
        return 10 < ring < 20 or (abs(x) < 6 and 38 < y < 150) or (abs(x) < 32 and 54 < y < 65) or (
            53 < bow < 65 and y > 112) or fluke

    rows = b"".join(sum(inked(x - 79.5, y) << (159 - x) for x in range(160)).to_bytes(20, "big") for y in range(160))
    header = struct.pack(">HBBxxHHHBBHHH", 64, 0, 1, 160, 160, 160, 0, 0, 14, 640, 640).ljust(48, b"\0")
    character = struct.pack(">BBBBxxhhHHh", 4, 0, 14, 1, 0, 160, 160, 160, 640) + rows
    return pcl("~*c1D") + block(")s", header + b"Anchor".ljust(16)) + pcl("~*c65E") + block("(s", character)


def season_ticket():
    waves = bytes.fromhex("0000 0000 07e0 1818 6006 8001 0000 0000 0000 0000 0000 0000")
    job = heading(COLUMN, 2020, "Next year's season ticket") + panel(COLUMN, 2080, 1040, 532, MIST)
    job += pcl("~*c1G") + block("*c", struct.pack(">BBBBHH", 0, 0, 1, 0, 12, 16) + waves)
    job += rule(COLUMN, 2492, 800, 120, TEAL, "1g4P") + panel(COLUMN + 800, 2080, 240, 532, AMBER)
    job += stencil_font() + pcl("~(1X") + text(COLUMN + 50, 2300, "A", NAVY)
    job += font(SERIF, 20, bold=True, style=1) + text(COLUMN + 250, 2210, "Islander pass", NAVY)
    job += font(SANS, 9) + text(COLUMN + 254, 2285, "Every route, every sailing,\nApril to September", SLATE, 46)
    job += font(LINE_PRINTER, 16.67) + text(COLUMN + 50, 2440, "No. 0417 2290 SSF    NOT TRANSFERABLE")
    job += pcl(f"~*v{NAVY}S~*p{COLUMN + 950}x2560Y~&a90P") + font(SANS, 18, bold=True) + pcl("ADMIT ONE~&a0P")
    return job


def fills():
    job = heading(LEFT, 2740, "Shades") + heading(COLUMN, 2740, "Hatches")
    for n, percent in enumerate((2, 10, 20, 35, 55, 80)):
        job += rule(LEFT + 176 * n, 2800, 160, 160, NAVY, f"{percent}g2P")
        job += rule(COLUMN + 176 * n, 2800, 160, 160, (TEAL, CORAL)[n % 2], f"{n + 1}g3P")
    return job


def footer_overlay():
    footer = rule(LEFT, 3080, RIGHT - LEFT, 3, SLATE) + font(SANS, 8)
    footer += text(LEFT, 3135, "One PCL 5c job: raster, text, HP-GL/2, patterns, a soft font and this overlay.", SLATE)
    return pcl("~&f1y0X") + footer + text(2060, 3135, "Printed by kvx", NAVY) + pcl("~&f1x4X")


def showcase():
    charts = heading(LEFT, 1230, "Passengers, in thousands") + bar_chart()
    charts += heading(COLUMN, 1230, "Share by route") + route_chart()
    return (pcl("~%-12345X@PJL ENTER LANGUAGE = PCL\r\n~E~&l2a0o0E") + palette() + footer_overlay() + banner()
            + letter() + charts + ledger() + season_ticket() + fills() + pcl("\f~E~%-12345X"))


if __name__ == "__main__":
    Path(__file__).with_name("showcase.pcl").write_bytes(showcase())
